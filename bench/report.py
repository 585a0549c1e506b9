#!/usr/bin/env python3
"""Prints every figure of the benchmarks beside its target, from the outputs of one run:
core.json (Google Benchmark's JSON), gui.jsonl and cli.jsonl (a JSON object a line).

    bench/report.py FOLDER
"""
import json
import os
import sys

MODES = ["romaji", "jis", "sjis", "rawjis"]
MODE_NUMBER = {m: i + 1 for i, m in enumerate(MODES)}
SIZES = [1 << 10, 100 << 10, 1 << 20, 10 << 20]
SIZE_NAMES = {1 << 10: "1 KB", 100 << 10: "100 KB", 1 << 20: "1 MB", 10 << 20: "10 MB"}


def lines(path):
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip().startswith("{")]


def verdict(ok):
    return "met" if ok else "NOT MET"


def core_table(path):
    with open(path) as f:
        runs = {b["run_name"]: b["real_time"] for b in json.load(f)["benchmarks"]
                if b.get("aggregate_name", "median") == "median"}
    print("Core refresh (microseconds, median), first page; target: 10 MB within 2 x 1 KB")
    print(f"{'':22}" + "".join(f"{SIZE_NAMES[s]:>10}" for s in SIZES) + f"{'ratio':>8}  target")
    for bench, what in (("BM_Refresh", "unchanged"), ("BM_RefreshAfterEdit", "just changed")):
        for mode in MODES:
            t = [runs[f"{bench}/{MODE_NUMBER[mode]}/{s}"] for s in SIZES]
            ratio = t[-1] / t[0]
            print(f"{mode + ', ' + what:22}" + "".join(f"{x:10.1f}" for x in t) +
                  f"{ratio:8.2f}  {verdict(ratio <= 2)}")
    print("\nCore refresh 100,000 lines down a 10 MB text against line 0 (unchanged text); "
          "target: within 2 x")
    for mode in MODES:
        at0 = runs[f"BM_RefreshAtLine/{MODE_NUMBER[mode]}/0"]
        far = runs[f"BM_RefreshAtLine/{MODE_NUMBER[mode]}/100000"]
        print(f"{mode:22}{at0:10.1f}{far:10.1f}{far / at0:8.2f}  {verdict(far / at0 <= 2)}")


def gui_table(path):
    rows = lines(path)
    keys = {(r["mode"], r["size"], r["where"]): r["us"] for r in rows if r["bench"] == "key"}
    print("\nWindow: a key to the new viewer image (microseconds, median of 15 keys); "
          "target: 10 MB within 2 x 1 KB")
    print(f"{'':22}" + "".join(f"{SIZE_NAMES[s]:>10}" for s in SIZES) + f"{'ratio':>8}  target")
    for mode in MODES:
        for where in ("start", "middle", "end"):
            t = [keys[(mode, s, where)] for s in SIZES]
            ratio = t[-1] / t[0]
            print(f"{mode + ', ' + where:22}" + "".join(f"{x:10.1f}" for x in t) +
                  f"{ratio:8.2f}  {verdict(ratio <= 2)}")
    pastes = {r["size"]: r["us"] for r in rows if r["bench"] == "paste"}
    small, large = pastes[1 << 10], pastes[10 << 20]
    print(f"\nPaste of 100 KB into the middle: {large:.0f} us into 10 MB, {small:.0f} us into "
          f"1 KB (the cost of what was pasted, plus a page): {large / small:.2f} x, target 2 x: "
          f"{verdict(large / small <= 2)}")
    memory = [r for r in rows if r["bench"] == "memory"]
    if memory:
        print("\nMemory of a Shift-JIS text opened as Open does, beyond the empty window (MB)")
        print(f"{'text':>8}{'peak':>10}{'settled':>10}{'peak/size':>11}")
        for r in memory:
            ratio = r["peak_bytes"] / r["size"]
            print(f"{r['size'] / 2**20:6.0f} MB{r['peak_bytes'] / 2**20:10.1f}"
                  f"{r['rss_bytes'] / 2**20:10.1f}{ratio:10.1f} x")
        last = memory[-1]
        ratio = last["peak_bytes"] / last["size"]
        print(f"Peak at {last['size'] / 2**20:.0f} MB: {ratio:.1f} x the text; target under 6 x: "
              f"{verdict(ratio < 6)}")


def cli_table(path):
    print("\ntobiuox-cli, whole processes")
    for r in lines(path):
        if r["bench"] == "convert":
            speed = r["iconv_s"] / r["ours_s"]
            print(f"convert --mode jis, {r['bytes'] / 2**20:.0f} MB: {r['ours_s'] * 1000:.0f} ms, "
                  f"iconv {r['iconv_s'] * 1000:.0f} ms: {speed:.2f} x as fast; target 2 x: "
                  f"{verdict(speed >= 2)} (moonshot 3 x: {verdict(speed >= 3)})")
            print(f"  peak memory {r['peak_kb'] / 1024:.1f} MB (iconv {r['iconv_peak_kb'] / 1024:.1f}"
                  f" MB); target under 16 MB: {verdict(r['peak_kb'] < 16 * 1024)}")
        else:
            print(f"{r['bench']}, {r['bytes'] / 2**30:.2f} GB through a pipe: "
                  f"{r['seconds']:.2f} s, peak memory {r['peak_kb'] / 1024:.1f} MB; target under "
                  f"16 MB: {verdict(r['peak_kb'] < 16 * 1024)}")


def main():
    folder = sys.argv[1]
    core_table(os.path.join(folder, "core.json"))
    if os.path.exists(os.path.join(folder, "gui.jsonl")):
        gui_table(os.path.join(folder, "gui.jsonl"))
    cli_table(os.path.join(folder, "cli.jsonl"))


if __name__ == "__main__":
    main()
