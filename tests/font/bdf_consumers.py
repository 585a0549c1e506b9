"""The fonts of `tobiuox-cli font` as other programs read them.

Each BDF font goes through bdftopcf. The Unicode font is then loaded by FreeType twice (the
BDF and the PCF, through PIL's ImageFont) and by fontconfig (fc-query); the single-byte font
by PIL's own BDF reader; the JIS font, which FreeType and fontconfig only look up by Unicode,
by the PCF reader of tools/gen_font.py. Glyphs are compared dot for dot with
`tobiuox-cli glyph`. The specimen sheet must hold every sampled glyph and be the one in docs/.

Usage: bdf_consumers.py TOBIUOX_CLI (run with a Python that has PIL)
"""

import gzip
import os
import subprocess
import sys
import tempfile
import unittest

from PIL import BdfFontFile, Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import gen_font  # noqa: E402

CLI = None
# Shift-JIS codes to compare: letters with and without descenders, the yen sign, a tilde,
# katakana, kana, box drawing that joins its neighbours, NEC row 13, kanji of both levels
# and glyphs drawn or fitted by hand.
NARROW = [0x41, 0x5C, 0x67, 0x7E, 0xB1, 0xDF]
WIDE = [0x8140, 0x82A0, 0x8394, 0x849F, 0x84A9, 0x8740, 0x8773, 0x889F, 0x8C93, 0xE4E3,
        0xE38A, 0xEAA4, 0x828C, 0x81FC, 0x9872, 0xEAA3]


def cli_glyphs(codes):
    """Dots of each code from `tobiuox-cli glyph`, as lists of strings of # and ."""
    names = ["%02X" % c if c < 0x100 else "%04X" % c for c in codes]
    text = subprocess.run([CLI, "glyph"] + names, check=True, capture_output=True, text=True).stdout
    lines = text.splitlines()
    return {code: lines[i * 11 + 1 : i * 11 + 11] for i, code in enumerate(codes)}


def char_of(code):
    if code == 0x5C:
        return "\u00a5"
    return (bytes([code]) if code < 0x100 else code.to_bytes(2, "big")).decode("cp932")


def dots(image, width, height, left=0, top=0):
    return ["".join("#" if image.getpixel((left + x, top + y)) else "." for x in range(width))
            for y in range(height)]


class ExportedFonts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.paths = {}
        for encoding in ("jisx0208", "jisx0201", "unicode"):
            bdf = os.path.join(cls.tmp.name, encoding + ".bdf")
            pcf = os.path.join(cls.tmp.name, encoding + ".pcf")
            subprocess.run([CLI, "font", "--format", "bdf", "--encoding", encoding, "-o", bdf], check=True)
            done = subprocess.run(["bdftopcf", "-t", "-o", pcf, bdf], capture_output=True, text=True)
            if done.returncode or done.stderr:
                raise AssertionError("bdftopcf %s: %s" % (encoding, done.stderr))
            cls.paths[encoding] = (bdf, pcf)
        cls.want = cli_glyphs(NARROW + WIDE)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_freetype_draws_the_unicode_font_as_the_program_does(self):
        for path in self.paths["unicode"]:
            font = ImageFont.truetype(path, 10)
            for code in NARROW + WIDE:
                width = 6 if code < 0x100 else 12
                image = Image.new("1", (width, 10), 0)
                ImageDraw.Draw(image).text((0, 0), char_of(code), font=font, fill=1, anchor="la")
                with self.subTest(path=os.path.basename(path), code="%X" % code):
                    self.assertEqual(dots(image, width, 10), self.want[code])

    def test_fontconfig_takes_the_unicode_font_as_a_character_cell_font(self):
        out = subprocess.run(["fc-query", "--format", "%{family}|%{spacing}|%{pixelsize}|%{charset}",
                              self.paths["unicode"][1]], check=True, capture_output=True, text=True).stdout
        family, spacing, size, charset = out.split("|")
        self.assertEqual((family, spacing, size), ("Tobiuo X", "110", "10"))
        covered = set()
        for part in charset.split():
            first, _, last = part.partition("-")
            covered.update(range(int(first, 16), int(last or first, 16) + 1))
        # ASCII but the backslash, since the byte 0x5C is the yen sign; kana; all the kanji.
        needed = (set(range(0x20, 0x7F)) - {0x5C}) | {0xA5} | set(range(0x3041, 0x3094))
        needed |= {ord(char_of(code)) for code in WIDE if code != 0x8140}
        self.assertEqual(needed - covered, set())
        self.assertNotIn(0x5C, covered)
        # The 6,355 kanji and 仝 (0x8156), the repeat mark of row 1.
        self.assertEqual(sum(1 for u in covered if 0x4E00 <= u <= 0x9FFF), 6355 + 1)

    def test_pil_reads_the_single_byte_font_by_byte(self):
        with open(self.paths["jisx0201"][0], "rb") as f:
            font = BdfFontFile.BdfFontFile(f)
        for code in NARROW:
            _, _, _, image = font.glyph[code]
            with self.subTest(code="%X" % code):
                self.assertEqual(image.size, (6, 10))
                self.assertEqual(dots(image, 6, 10), self.want[code])

    def test_the_jis_font_holds_every_glyph_by_jis_code_with_the_licence(self):
        packed = self.paths["jisx0208"][1] + ".gz"
        with open(self.paths["jisx0208"][1], "rb") as f, gzip.open(packed, "wb") as out:
            out.write(f.read())
        pcf = gen_font.PcfFont(packed)
        for code in WIDE:
            jis = gen_font.jis_of(code >> 8, code & 0xFF)
            rows = pcf.glyph(jis, 12)
            with self.subTest(code="%X" % code):
                self.assertEqual(["".join("#" if (r >> (11 - k)) & 1 else "." for k in range(12)) for r in rows],
                                 self.want[code])
        self.assertEqual(pcf.properties["CHARSET_REGISTRY"], "JISX0208.1983")
        self.assertIn("COZ", pcf.properties["COPYRIGHT"])
        self.assertIn('Unlimited permission is granted to use, copy, and distribute it', pcf.properties["NOTICE"])
        self.assertIn('"AS IS"', pcf.properties["NOTICE"])
        # Every kanji and non-kanji with a glyph, NEC row 13 (92 cells, 83 assigned) included.
        self.assertEqual(sum(1 for code in range(0x2121, 0x7500) if pcf.has(code)), 6879 + 83)
        self.assertTrue(pcf.has(0x2D21) and not pcf.has(0x2D7D))

    def test_the_specimen_sheet_shows_every_sampled_glyph_and_is_the_one_in_docs(self):
        sheet = os.path.join(self.tmp.name, "sheet.png")
        subprocess.run([CLI, "font", "--format", "png", "--scale", "2", "-o", sheet], check=True)
        image = Image.open(sheet).convert("L")
        docs = os.path.join(os.path.dirname(__file__), "..", "..", "docs", "font.png")
        self.assertEqual(Image.open(docs).convert("L").tobytes(), image.tobytes(),
                         "docs/font.png is out of date: tobiuox-cli font --format png --scale 2 -o docs/font.png")
        small = image.resize((image.width // 2, image.height // 2), Image.NEAREST)
        ink = [[small.getpixel((x, y)) == 0 for x in range(small.width)] for y in range(small.height)]
        for code in WIDE[1:] + NARROW:
            want = [[c == "#" for c in row] for row in self.want[code]]
            with self.subTest(code="%X" % code):
                self.assertTrue(self.appears(ink, want))

    @staticmethod
    def appears(ink, want):
        h, w = len(want), len(want[0])
        for y in range(len(ink) - h + 1):
            for x in range(len(ink[0]) - w + 1):
                if ink[y][x] == want[0][0] and all(ink[y + r][x : x + w] == want[r] for r in range(h)):
                    return True
        return False


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main()
