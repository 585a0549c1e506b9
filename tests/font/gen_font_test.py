"""The generator's distinctness pass on small tables: what it fits again, what it refuses."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import gen_font  # noqa: E402

BLANK = [0] * 10
SHAPE = [0x8000, 0x4000, 0, 0, 0, 0, 0, 0, 0, 0]
OTHER_A = [0x2000, 0, 0, 0, 0, 0, 0, 0, 0, 0]
OTHER_B = [0x1000, 0, 0, 0, 0, 0, 0, 0, 0, 0]


class FakeBuilder:
    """Sources and other fits by code, as the real builder keeps them."""

    def __init__(self, sources, fits):
        self.sources = sources
        self._fits = fits
        self.refitted = {}

    def refits(self, code):
        yield from self._fits.get(code, [])


def tables_with(symbol=None, kanji1=None):
    tables = {"half": [BLANK] * 224, "symbol": [BLANK] * 783, "kanji1": [BLANK] * 2965, "kanji2": [BLANK] * 3390}
    for name, glyphs in (("symbol", symbol or {}), ("kanji1", kanji1 or {})):
        for index, rows in glyphs.items():
            tables[name][index] = rows
    return tables


class MakeDistinctTest(unittest.TestCase):
    def test_the_cheapest_other_fit_that_is_unlike_every_glyph_is_taken(self):
        # 亜 (0x889F) and 唖 (0x88A0) come out alike from different sources. 唖's first other fit is
        # still the shared shape, its second is the cheapest that differs.
        tables = tables_with(kanji1={0: SHAPE, 1: SHAPE})
        builder = FakeBuilder(
            {0x889F: [1], 0x88A0: [2]},
            {0x889F: [(3.0, OTHER_A, ["row 2"])], 0x88A0: [(1.0, SHAPE, ["row 0"]), (2.0, OTHER_B, ["row 5"])]},
        )
        gen_font.make_distinct(builder, tables, alike=[])
        self.assertEqual(tables["kanji1"][0], SHAPE)
        self.assertEqual(tables["kanji1"][1], OTHER_B)
        self.assertEqual(builder.refitted, {0x88A0: ["row 5"]})

    def test_a_pair_alike_in_the_source_needs_a_hand_drawn_glyph(self):
        tables = tables_with(kanji1={0: SHAPE, 1: SHAPE})
        builder = FakeBuilder({0x889F: [1], 0x88A0: [1]}, {})
        with self.assertRaisesRegex(ValueError, "0x889F 亜 and 0x88A0 唖 draw alike \\(so does the source\\)"):
            gen_font.make_distinct(builder, tables, alike=[])

    def test_kanji_never_stay_alike_even_when_listed(self):
        tables = tables_with(kanji1={0: SHAPE, 1: SHAPE})
        builder = FakeBuilder({0x889F: [1], 0x88A0: [1]}, {})
        with self.assertRaises(ValueError):
            gen_font.make_distinct(builder, tables, alike=[((0x889F, 0x88A0), "")])

    def test_nec_copies_and_listed_groups_stay_alike(self):
        # ∪ 0x81BE (glyph 125) and its NEC copy 0x879C (glyph 782); Ａ 0x8260 (glyph 220) and
        # ａ 0x8281 (glyph 252), listed.
        tables = tables_with(symbol={125: SHAPE, 782: SHAPE, 220: OTHER_A, 252: OTHER_A})
        builder = FakeBuilder({0x81BE: [1], 0x879C: [1], 0x8260: [2], 0x8281: [2]}, {})
        gen_font.make_distinct(builder, tables, alike=[((0x8260, 0x8281), "")])
        self.assertEqual(builder.refitted, {})

    def test_a_listed_group_drawn_apart_must_leave_the_list(self):
        tables = tables_with(symbol={220: OTHER_A, 252: OTHER_B})
        builder = FakeBuilder({}, {})
        with self.assertRaisesRegex(ValueError, "allowed to draw alike but drawn apart: 0x8260 Ａ 0x8281 ａ"):
            gen_font.make_distinct(builder, tables, alike=[((0x8260, 0x8281), "")])


if __name__ == "__main__":
    unittest.main()
