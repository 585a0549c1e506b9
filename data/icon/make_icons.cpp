// Writes the program's icon into a hicolor icon theme folder, from the one design in
// icon/icon_design.h: a PNG at each size the theme offers, and the scalable SVG.
//
//   make_icons OUTDIR NAME SIZE...
//
// writes OUTDIR/SIZExSIZE/apps/NAME.png for each SIZE and OUTDIR/scalable/apps/NAME.svg.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "icon/icon_design.h"
#include "png_out/png_out.h"

namespace {

namespace fs = std::filesystem;

// Folder creation errors are ignored here; if the folder cannot be made, the open fails and the
// stream's state reports it. The state is checked after close so that a failed final flush also
// counts.
bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  out.close();
  if (!out)
    std::cerr << "make_icons: cannot write " << path.string() << "\n";
  return bool(out);
}

// Each row gets three bytes per pixel, red, green, blue, from the design scaled to this size. For
// example, at size 16 the rim's inner edge x0 = 2 scales to 2 * 16 / 32 = 1.
std::string Png(int size) {
  return EncodePngRows(size, size, 3, [size](int y, uint8_t* row) {
    for (int x = 0; x < size; ++x) {
      const icon::Rgb c = icon::ColourAt(x, y, size);
      row[3 * x] = c.r;
      row[3 * x + 1] = c.g;
      row[3 * x + 2] = c.b;
    }
  });
}

// The viewBox is the design's own 32-unit grid, so the rectangles go out unscaled and in table
// order, and later ones paint over earlier ones as in ColourAt.
std::string Svg() {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      std::to_string(icon::kGrid) + "\" height=\"" + std::to_string(icon::kGrid) +
      "\" viewBox=\"0 0 " + std::to_string(icon::kGrid) + " " + std::to_string(icon::kGrid) +
      "\" shape-rendering=\"crispEdges\">\n";
  for (const icon::Rect& r : icon::kDesign) {
    char rect[128];
    std::snprintf(rect, sizeof rect,
                  "  <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#%02x%02x%02x\"/>\n",
                  r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, r.colour.r, r.colour.g, r.colour.b);
    svg += rect;
  }
  return svg + "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "Usage: make_icons OUTDIR NAME SIZE...\n";
    return 2;
  }
  const fs::path dir = argv[1];
  const std::string name = argv[2];
  bool ok = WriteFile(dir / "scalable" / "apps" / (name + ".svg"), Svg());
  for (int i = 3; i < argc; ++i) {
    // atoi gives 0 for text that is not a number, which the range check rejects. Files written
    // before a bad size stay on disk.
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::cerr << "make_icons: not a size: '" << argv[i] << "'\n";
      return 2;
    }
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    // WriteFile comes before "&& ok" so that every size is still written after an earlier failure.
    ok = WriteFile(dir / folder / "apps" / (name + ".png"), Png(size)) && ok;
  }
  return ok ? 0 : 1;
}
