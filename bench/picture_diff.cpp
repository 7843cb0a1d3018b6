// Compares pictures before and after a renderer change: two PNG files, or two folders of PNGs
// with the same names. For each pair it prints the PSNR over the colour channels, the largest
// difference of a channel (0..255) and how many pixels differ by more than 2 and by more than 8
// levels. Exits 1 when a picture is missing, unreadable or of another size. With a third
// argument (a file, or a folder for folders) it also writes where they differ: the after
// picture dimmed, with the pixels off by more than 2 levels in red.
//   picture_diff BEFORE AFTER [MARKED]
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool compare(const std::string& a, const std::string& b, const std::string& marked) {
  int wa = 0, ha = 0, wb = 0, hb = 0, n = 0;
  unsigned char* pa = stbi_load(a.c_str(), &wa, &ha, &n, 3);
  unsigned char* pb = stbi_load(b.c_str(), &wb, &hb, &n, 3);
  bool ok = pa && pb && wa == wb && ha == hb;
  if (!ok) {
    std::printf("%s: %s\n", fs::path(a).filename().c_str(),
                !pa   ? ("cannot read " + a).c_str()
                : !pb ? ("cannot read " + b).c_str()
                      : "the sizes differ");
  } else {
    double squares = 0;
    int largest = 0;
    long over2 = 0, over8 = 0;
    const long pixels = static_cast<long>(wa) * ha;
    std::vector<unsigned char> marks(marked.empty() ? 0 : static_cast<size_t>(pixels) * 3);
    for (long p = 0; p < pixels; ++p) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(pa[p * 3 + c] - pb[p * 3 + c]);
        squares += d * d;
        worst = std::max(worst, d);
      }
      largest = std::max(largest, worst);
      over2 += worst > 2;
      over8 += worst > 8;
      if (!marks.empty())
        for (int c = 0; c < 3; ++c)
          marks[static_cast<size_t>(p) * 3 + c] =
              worst > 2 ? (c == 0 ? 255 : 0) : static_cast<unsigned char>(pb[p * 3 + c] / 3);
    }
    if (!marks.empty() && !stbi_write_png(marked.c_str(), wa, ha, 3, marks.data(), wa * 3)) {
      std::printf("cannot write %s\n", marked.c_str());
      ok = false;
    }
    const double mse = squares / (pixels * 3.0);
    if (mse == 0)
      std::printf("%s: identical\n", fs::path(a).filename().c_str());
    else
      std::printf(
          "%s: PSNR %.1f dB, largest difference %d, pixels off by more than 2: %ld, by more than 8: %ld\n",
          fs::path(a).filename().c_str(), 10 * std::log10(255.0 * 255.0 / mse), largest, over2, over8);
  }
  stbi_image_free(pa);
  stbi_image_free(pb);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: picture_diff BEFORE AFTER [MARKED] (two PNG files or two folders of them)\n");
    return 2;
  }
  const fs::path before = argv[1], after = argv[2], marked = argc == 4 ? argv[3] : "";
  std::error_code ec;
  if (!fs::is_directory(before, ec)) return compare(before, after, marked) ? 0 : 1;
  if (!marked.empty()) fs::create_directories(marked, ec);
  std::vector<fs::path> names;
  for (const auto& e : fs::directory_iterator(before, ec))
    if (e.path().extension() == ".png") names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  if (names.empty()) {
    std::fprintf(stderr, "picture_diff: no PNG pictures in %s\n", before.c_str());
    return 1;
  }
  bool ok = true;
  for (const fs::path& name : names)
    ok = compare(before / name, after / name, marked.empty() ? "" : (marked / name).string()) && ok;
  return ok ? 0 : 1;
}
