// The workshop's sliding tiles. A tap on a tile moves it half a unit into a free neighbouring
// cell (the first free one in the order up, left, down, right: -z, -x, +z, +x in the frame);
// each tile keeps which of its neighbours are free through four small probe volumes, one in
// each neighbouring cell. The puzzle itself keeps no state; in the house the solved picture
// wakes the workshop's generator (the solved layout is the designer's list below).
#pragma once
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflect.h"
namespace vetla {

class plattaflyttas : public Behaviour {
 public:
  bool Upp = false, H = false, Ner = false, V = false;  // the neighbouring cell is free
  AudioClip flyttaPlatta;
  static constexpr float kStep = 0.5f;
  // Moves one cell into the first free neighbour; returns whether it moved.
  virtual bool MovePlatta();
  static void reflect(Fields<plattaflyttas>& f);
};

// The probes: a tile entering the cell takes it, one leaving frees it. A tile staying in it
// keeps it taken: when a probe moves with its tile from one tile's cell into another's, the
// leaving and the coming are heard in the same step in either order.
class probeBase : public Behaviour {
 protected:
  void mark(Collider& other, const Ref<GameObject>& owner, bool plattaflyttas::*flag, bool free);
};
class TriggerU : public probeBase {
 public:
  Ref<GameObject> plattaU;
  void onTriggerEnter(Collider& other) override { mark(other, plattaU, &plattaflyttas::Upp, false); }
  void onTriggerExit(Collider& other) override { mark(other, plattaU, &plattaflyttas::Upp, true); }
  void onTriggerStay(Collider& other) override { mark(other, plattaU, &plattaflyttas::Upp, false); }
  static void reflect(Fields<TriggerU>& f);
};
class TriggerH : public probeBase {
 public:
  Ref<GameObject> plattaH;
  void onTriggerEnter(Collider& other) override { mark(other, plattaH, &plattaflyttas::H, false); }
  void onTriggerExit(Collider& other) override { mark(other, plattaH, &plattaflyttas::H, true); }
  void onTriggerStay(Collider& other) override { mark(other, plattaH, &plattaflyttas::H, false); }
  static void reflect(Fields<TriggerH>& f);
};
class TriggerN : public probeBase {
 public:
  Ref<GameObject> plattaN;
  void onTriggerEnter(Collider& other) override { mark(other, plattaN, &plattaflyttas::Ner, false); }
  void onTriggerExit(Collider& other) override { mark(other, plattaN, &plattaflyttas::Ner, true); }
  void onTriggerStay(Collider& other) override { mark(other, plattaN, &plattaflyttas::Ner, false); }
  static void reflect(Fields<TriggerN>& f);
};
class TriggerV : public probeBase {
 public:
  Ref<GameObject> plattaV;
  void onTriggerEnter(Collider& other) override { mark(other, plattaV, &plattaflyttas::V, false); }
  void onTriggerExit(Collider& other) override { mark(other, plattaV, &plattaflyttas::V, true); }
  void onTriggerStay(Collider& other) override { mark(other, plattaV, &plattaflyttas::V, false); }
  static void reflect(Fields<TriggerV>& f);
};

// Reads the taps: a touch beginning over a tile moves that tile.
class movePlatta : public Behaviour {
 public:
  static constexpr float kRayLength = 8.0f;
  // Scene data: the tiles and where each lies when the picture is whole; when every tile lies
  // there (within a hundredth) `solvedClip` plays once on `solvedAnimation`.
  std::vector<Ref<GameObject>> tiles;
  std::vector<Vec3> solvedPositions;  // local positions, one per tile
  Ref<GameObject> solvedAnimation;
  std::string solvedClip;
  bool solved = false;

  void update() override;
  // Every tile at its solved place (false when the lists do not match).
  bool isSolved() const;
  static void reflect(Fields<movePlatta>& f);
};

}  // namespace vetla
