#!/usr/bin/env python3
"""Writes Shift-JIS text like real Japanese prose to standard output: lines of hiragana,
katakana and level-1 kanji with ASCII words between them, CR LF line ends.

    bench/make_jis_text.py MEGABYTES > text.sjis
    iconv -f CP932 -t ISO-2022-JP text.sjis > text.jis
"""
import random
import sys

WORDS = [b"Tobiuo", b"X", b"2024", b"OK", b"file.txt", b"(1)", b"-", b"ID:42"]


def trail(low, count):
    t = low + random.randrange(count)
    return t + 1 if t >= 0x7F else t


def character():
    r = random.random()
    if r < 0.5:
        return bytes([0x82, 0x9F + random.randrange(0x53)])  # hiragana
    if r < 0.6:
        return bytes([0x83, trail(0x40, 0x56)])  # katakana
    return bytes([0x89 + random.randrange(0x0F), trail(0x40, 0xBC)])  # level-1 kanji


def main():
    size = int(sys.argv[1]) << 20
    random.seed(1)
    out = bytearray()
    while len(out) < size:
        for _ in range(3):
            out += b"".join(character() for _ in range(4 + random.randrange(12)))
            out += random.choice(WORDS)
        out += b"\r\n"
    sys.stdout.buffer.write(out)


if __name__ == "__main__":
    main()
