// Building the walkable mesh with Recast: the static colliders marked for it are rasterised tile
// by tile into heightfield layers, which the tile cache turns into Detour tiles (and rebuilds
// where obstacles carve). Layers are kept in a cache keyed by the geometry.
#include <DetourAlloc.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/navigation/nav_internal.h"
#include "engine/physics/physics_world.h"

namespace vetla {

// Keeps layers uncompressed: the bytes are copied as they are and both sizes match. A buffer too
// small is refused before anything is written.
dtStatus CopyCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                  unsigned char* compressed, const int maxSize, int* compressedSize) {
  if (bufferSize > maxSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus CopyCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                    unsigned char* buffer, const int maxSize, int* bufferSize) {
  if (compressedSize > maxSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

// Runs on a tile's polygons before Detour builds it. The tile cache's walkable area becomes area
// 0, and flag 1 is set because a query filter skips polygons whose flags match none of its own.
void WalkableFlags::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                            unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
    polyFlags[i] = 1;
  }
}

// The layers own their blocks, which come from Detour's allocator and must go back to it. data and
// sizes run in parallel.
void NavLayers::clear() {
  for (unsigned char* d : data) dtFree(d);
  data.clear();
  sizes.clear();
}

void gatherNavGeometry(World& world, bool includeAllStatic, NavGeometry& out) {
  out.verts.clear();
  out.tris.clear();
  std::vector<Vec3> v;
  std::vector<int> t;
  for (GameObject* o : world.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (Component* c : o->components()) {
      auto* col = dynamic_cast<Collider*>(c);
      if (!col || !col->enabled || col->isTrigger || col->shape() == ColliderShape::Character) continue;
      if (!(col->navStatic || includeAllStatic) || col->attachedRigidbody()) continue;
      v.clear();
      t.clear();
      appendColliderTriangles(*col, v, t);
      // The collider's indices count from 0, so they are shifted by the vertices already there;
      // base has to be read before the insert. With 24 floats stored, base is 8 and triangle 0, 1,
      // 2 becomes 8, 9, 10.
      int base = static_cast<int>(out.verts.size() / 3);
      for (Vec3 p : v) out.verts.insert(out.verts.end(), {p.x, p.y, p.z});
      for (int i : t) out.tris.push_back(base + i);
    }
  }
}

// False means there is nothing to build: no triangles, or geometry so thin along x or z that the
// grid rounds to 0 cells.
bool computeBuildParams(const NavGeometry& g, const NavConfig& s, NavBuildParams& p) {
  if (g.tris.empty()) return false;
  p.settings = s;
  rcCalcBounds(g.verts.data(), static_cast<int>(g.verts.size() / 3), p.bmin, p.bmax);
  float cs = std::max(s.cellSize, 0.01f);
  // At most 250, so that a layer's width and height fit the single bytes of the tile header.
  // rasterizeTile clamps the same way; the two must agree or the tiles would not cover the grid
  // counted here.
  int ts = std::clamp(s.tileSize, 8, 250);
  int gw = 0, gh = 0;
  rcCalcGridSize(p.bmin, p.bmax, cs, &gw, &gh);
  // Rounds up so that a last, partly filled tile is kept: 100 units at cell size 0.3 are 333
  // cells, and with 48 per tile (333 + 47) / 48 = 7.
  p.tilesX = (gw + ts - 1) / ts;
  p.tilesZ = (gh + ts - 1) / ts;
  return p.tilesX > 0 && p.tilesZ > 0;
}

namespace {

struct TriBox {
  float minx, minz, maxx, maxz;
};

// Builds one tile and appends its layers. A step that fails skips the later ones through ok, so
// the tile ends up without layers and the Recast objects are still freed at the end.
void rasterizeTile(const NavGeometry& g, const std::vector<TriBox>& boxes, const NavBuildParams& p, int tx,
                   int tz, dtTileCacheCompressor& comp, NavLayers& out, rcContext& ctx) {
  const NavConfig& s = p.settings;
  rcConfig cfg{};
  cfg.cs = std::max(s.cellSize, 0.01f);
  cfg.ch = std::max(s.cellHeight, 0.01f);
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so rounding errs against the agent. With ch
  // 0.5 a height of 1.75 becomes 4 cells and a climb of 0.9 becomes 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = std::clamp(s.tileSize, 8, 250);
  // The margin lets erosion see walls just outside the tile; without it tiles would not match at
  // their seams. Tile size 48 with radius 2 gives a border of 5 and a grid 58 cells wide.
  // rcBuildHeightfieldLayers leaves the border out again.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;

  float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  float tbmin[3] = {p.bmin[0] + static_cast<float>(tx) * tileWorld, p.bmin[1],
                    p.bmin[2] + static_cast<float>(tz) * tileWorld};
  float tbmax[3] = {tbmin[0] + tileWorld, p.bmax[1], tbmin[2] + tileWorld};
  float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  rcVcopy(cfg.bmin, tbmin);
  rcVcopy(cfg.bmax, tbmax);
  cfg.bmin[0] -= border;
  cfg.bmin[2] -= border;
  cfg.bmax[0] += border;
  cfg.bmax[2] += border;

  std::vector<int> tris;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const TriBox& b = boxes[i];
    // Tested against the bounds with their border, so a triangle across a seam goes into each tile
    // it touches. The indices still point into the whole g.verts, hence the full nverts below.
    if (b.maxx < cfg.bmin[0] || b.minx > cfg.bmax[0] || b.maxz < cfg.bmin[2] || b.minz > cfg.bmax[2])
      continue;
    tris.insert(tris.end(), {g.tris[i * 3], g.tris[i * 3 + 1], g.tris[i * 3 + 2]});
  }
  if (tris.empty()) return;
  int ntris = static_cast<int>(tris.size() / 3);
  int nverts = static_cast<int>(g.verts.size() / 3);

  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = nullptr;
  rcHeightfieldLayerSet* lset = nullptr;
  // Area 0 means not walkable. Triangles that are too steep keep it but are still rasterised, so
  // they block as walls.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  bool ok =
      solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  if (ok) {
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nverts, tris.data(), ntris,
                            areas.data());
    ok = rcRasterizeTriangles(&ctx, g.verts.data(), nverts, tris.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb);
  }
  if (ok) {
    // The first filter makes low things an agent can step onto walkable; the next two remove
    // ledges and spots without headroom, so they also judge what the first let in.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    chf = rcAllocCompactHeightfield();
    ok = chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) &&
         rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  }
  if (ok) {
    lset = rcAllocHeightfieldLayerSet();
    ok = lset && rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset);
  }
  if (ok) {
    for (int i = 0; i < std::min(lset->nlayers, 255); ++i) {
      const rcHeightfieldLayer& layer = lset->layers[i];
      dtTileCacheLayerHeader header{};
      header.magic = DT_TILECACHE_MAGIC;
      header.version = DT_TILECACHE_VERSION;
      header.tx = tx;
      // Detour calls the tile's second ground axis y; here that is z.
      header.ty = tz;
      header.tlayer = i;
      rcVcopy(header.bmin, layer.bmin);
      rcVcopy(header.bmax, layer.bmax);
      header.width = static_cast<unsigned char>(layer.width);
      header.height = static_cast<unsigned char>(layer.height);
      header.minx = static_cast<unsigned char>(layer.minx);
      header.maxx = static_cast<unsigned char>(layer.maxx);
      header.miny = static_cast<unsigned char>(layer.miny);
      header.maxy = static_cast<unsigned char>(layer.maxy);
      header.hmin = static_cast<unsigned short>(layer.hmin);
      header.hmax = static_cast<unsigned short>(layer.hmax);
      unsigned char* data = nullptr;
      int size = 0;
      // On success data is a block from Detour's allocator, handed over to out; a layer that fails
      // is left out.
      if (dtStatusSucceed(
              dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &data, &size))) {
        out.data.push_back(data);
        out.sizes.push_back(size);
      }
    }
  }
  rcFreeHeightfieldLayerSet(lset);
  rcFreeCompactHeightfield(chf);
  rcFreeHeightField(solid);
}

}  // namespace

void buildLayers(const NavGeometry& g, const NavBuildParams& p, dtTileCacheCompressor& comp, NavLayers& out) {
  out.clear();
  std::vector<TriBox> boxes(g.tris.size() / 3);
  for (size_t i = 0; i < boxes.size(); ++i) {
    TriBox b{1e30f, 1e30f, -1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* v = &g.verts[static_cast<size_t>(g.tris[i * 3 + size_t(k)]) * 3];
      b.minx = std::min(b.minx, v[0]);
      b.maxx = std::max(b.maxx, v[0]);
      b.minz = std::min(b.minz, v[2]);
      b.maxz = std::max(b.maxz, v[2]);
    }
    boxes[i] = b;
  }
  rcContext ctx(false);
  for (int tz = 0; tz < p.tilesZ; ++tz)
    for (int tx = 0; tx < p.tilesX; ++tx) rasterizeTile(g, boxes, p, tx, tz, comp, out, ctx);
}

// ---- the cache ----

namespace {
constexpr uint32_t kCacheMagic = 0x564e4156;  // "VANV"
constexpr uint32_t kCacheVersion = 2;

void mix(uint64_t& h, const void* data, size_t n) {
  auto* b = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= b[i];
    h *= 1099511628211ull;
  }
}
}  // namespace

// Hashes raw bytes, so the same triangles gathered in another order give another key, and layers
// stored under the old one no longer match.
uint64_t geometryKey(const NavGeometry& g, const NavConfig& s) {
  uint64_t h = 1469598103934665603ull;
  float f[] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight};
  int k[] = {s.tileSize, static_cast<int>(kCacheVersion), DT_TILECACHE_VERSION};
  mix(h, f, sizeof f);
  mix(h, k, sizeof k);
  mix(h, g.verts.data(), g.verts.size() * sizeof(float));
  mix(h, g.tris.data(), g.tris.size() * sizeof(int));
  return h;
}

// The file holds magic, version, key and count, then size and bytes per layer, then the sum. On
// false, out is empty.
bool loadLayers(const std::string& file, uint64_t key, NavLayers& out) {
  out.clear();
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  bool ok = true;
  uint32_t head[2] = {0, 0};
  uint64_t storedKey = 0;
  uint32_t count = 0;
  ok = std::fread(head, sizeof head, 1, f) == 1 && std::fread(&storedKey, sizeof storedKey, 1, f) == 1 &&
       std::fread(&count, sizeof count, 1, f) == 1 && head[0] == kCacheMagic && head[1] == kCacheVersion &&
       storedKey == key && count < 65536;
  for (uint32_t i = 0; ok && i < count; ++i) {
    uint32_t size = 0;
    // Checked before allocating, since a damaged size could ask for gigabytes: it must hold a
    // header and stay below 64 MiB.
    ok = std::fread(&size, sizeof size, 1, f) == 1 && size >= sizeof(dtTileCacheLayerHeader) &&
         size < (64u << 20);
    if (!ok) break;
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    ok = data && std::fread(data, size, 1, f) == 1;
    // The block is not in out yet, so out.clear() would miss it.
    if (data && !ok) dtFree(data);
    if (!ok) break;
    // Each layer names itself; anything else is not one of ours.
    const auto* header = reinterpret_cast<const dtTileCacheLayerHeader*>(data);
    ok = header->magic == DT_TILECACHE_MAGIC && header->version == DT_TILECACHE_VERSION;
    // Stored even when the header is wrong, so that the clear at the end frees it.
    out.data.push_back(data);
    out.sizes.push_back(static_cast<int>(size));
  }
  // A damaged file is rebuilt, never trusted: the layers carry a checksum.
  uint64_t stored = 0, sum = 1469598103934665603ull;
  if (ok) ok = std::fread(&stored, sizeof stored, 1, f) == 1;
  for (size_t i = 0; ok && i < out.data.size(); ++i) mix(sum, out.data[i], static_cast<size_t>(out.sizes[i]));
  ok = ok && sum == stored;
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}

void saveLayers(const std::string& file, uint64_t key, const NavLayers& layers) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  // In the same directory as the target, so the rename stays on one file system.
  std::string tmp = file + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return;
  uint32_t head[2] = {kCacheMagic, kCacheVersion};
  uint32_t count = static_cast<uint32_t>(layers.data.size());
  bool ok = std::fwrite(head, sizeof head, 1, f) == 1 && std::fwrite(&key, sizeof key, 1, f) == 1 &&
            std::fwrite(&count, sizeof count, 1, f) == 1;
  for (size_t i = 0; ok && i < layers.data.size(); ++i) {
    uint32_t size = static_cast<uint32_t>(layers.sizes[i]);
    ok = std::fwrite(&size, sizeof size, 1, f) == 1 && std::fwrite(layers.data[i], size, 1, f) == 1;
  }
  uint64_t sum = 1469598103934665603ull;
  for (size_t i = 0; i < layers.data.size(); ++i)
    mix(sum, layers.data[i], static_cast<size_t>(layers.sizes[i]));
  ok = ok && std::fwrite(&sum, sizeof sum, 1, f) == 1;
  // The flush stands first so that it runs even when ok is false; it brings out write errors still
  // held in the buffer, such as a full disk.
  ok = std::fflush(f) == 0 && ok;
  std::fclose(f);
  // Written whole and then renamed, so a reader never sees half a file.
  if (ok) std::filesystem::rename(tmp, file, ec);
  // Also covers a failed rename, which sets ec; an earlier cache file then stays as it was.
  if (!ok || ec) std::filesystem::remove(tmp, ec);
}

}  // namespace vetla
