#!/usr/bin/env python3
"""tobiuox-cli as a whole process beside iconv: convert of 32 MB of JIS text (best of
seven runs each, taken in turns), the peak memory of each, 1 GB streamed through a pipe,
and detect of that 1 GB, which stops at the first escape byte. Prints one JSON object a
line.

    bench/cli_bench.py build/src/cli/tobiuox-cli
"""
import json
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run(argv, stdin=None):
    """Seconds and peak resident kilobytes of one run, its output thrown away. GNU time
    reads the peak, so that none of this script's own memory is counted."""
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, stdin=stdin,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{argv[0]} failed: {done.stderr.decode(errors='replace')}")
    return seconds, int(done.stderr.split()[-1])


def streamed(argv, path, times):
    """Runs argv on the file at path `times` over, through a pipe."""
    feeder = subprocess.Popen(["bash", "-c", f'for i in $(seq {times}); do cat "{path}"; done'],
                              stdout=subprocess.PIPE)
    result = run(argv, stdin=feeder.stdout)
    feeder.stdout.close()
    feeder.wait()
    return result


def main():
    cli = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        sjis, jis = os.path.join(tmp, "text.sjis"), os.path.join(tmp, "text.jis")
        with open(sjis, "wb") as out:
            subprocess.run([sys.executable, os.path.join(HERE, "make_jis_text.py"), "24"],
                           stdout=out, check=True)
        with open(jis, "wb") as out:
            subprocess.run(["iconv", "-f", "CP932", "-t", "ISO-2022-JP", sjis], stdout=out, check=True)
        ours = subprocess.run([cli, "convert", "-m", "jis", jis], capture_output=True, check=True)
        theirs = subprocess.run(["iconv", "-f", "ISO-2022-JP", "-t", "CP932", jis],
                                capture_output=True, check=True)
        if ours.stdout != theirs.stdout:
            sys.exit("convert and iconv differ")
        del ours, theirs
        size = os.path.getsize(jis)
        best = {"ours": (1e9, 0), "iconv": (1e9, 0)}
        for _ in range(7):
            for name, argv in (("ours", [cli, "convert", "-m", "jis", jis]),
                               ("iconv", ["iconv", "-f", "ISO-2022-JP", "-t", "CP932", jis])):
                s, kb = run(argv)
                best[name] = (min(best[name][0], s), max(best[name][1], kb))
        print(json.dumps({"bench": "convert", "bytes": size, "ours_s": best["ours"][0],
                          "iconv_s": best["iconv"][0], "peak_kb": best["ours"][1],
                          "iconv_peak_kb": best["iconv"][1]}))
        for command in ("convert", "detect"):
            argv = [cli, command] + (["-m", "jis"] if command == "convert" else [])
            s, kb = streamed(argv, jis, 32)
            print(json.dumps({"bench": command + "-stream", "bytes": size * 32, "seconds": s,
                              "peak_kb": kb}))


if __name__ == "__main__":
    main()
