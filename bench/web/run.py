#!/usr/bin/python3
"""The web page's benchmarks in headless Chromium, each figure beside its target:

  * a key in a 10 MB text against one in a 1 KB text, from the key event to the viewer's
    canvas drawn (median of KEYS keys, typed at the start, the middle and the end);
  * JIS to Shift-JIS on 30 MB of JIS text: the core in WebAssembly against
    encoding-japanese (the benchmark page bench/web, build-web/bench/);
  * the page's load, from navigation to the core ready, and its compressed weight.

Build first (scripts/web.sh --build); run with Debian's python3:

  bench/web/run.py
"""
import gzip
import os
import statistics
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import page  # noqa: E402

BUILD = os.path.join(ROOT, "build-web")
KEYS = 15
LOADS = 10

# Records, for each key, the time from the key event to the viewer's next drawing.
PROBE = """
if (!window.keyLatencies) {
  window.keyLatencies = [];
  let keyAt = null;
  document.addEventListener('keydown', e => { keyAt = e.timeStamp; }, true);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    put.apply(this, args);
    if (this.canvas.id === 'viewer' && keyAt !== null) {
      window.keyLatencies.push(performance.now() - keyAt);
      keyAt = null;
    }
  };
}
window.keyLatencies.length = 0;
"""


def make_text(megabytes_bytes):
    """Shift-JIS prose (bench/make_jis_text.py), cut to a size at a line end."""
    data = subprocess.run([sys.executable, os.path.join(ROOT, "bench", "make_jis_text.py"),
                           str(max(1, megabytes_bytes >> 20))],
                          check=True, capture_output=True).stdout
    data = data[:megabytes_bytes]
    return data[:data.rindex(b"\r\n") + 2] if b"\r\n" in data else data


def key_latencies(driver, url, data, where):
    page.load(driver, url)
    folder = tempfile.mkdtemp(prefix="tobiuox-bench-")
    path = os.path.join(folder, "text.txt")
    with open(path, "wb") as f:
        f.write(data)
    driver.find_element(By.ID, "open").send_keys(path)
    deadline = time.time() + 60
    while "text.txt" not in driver.title and time.time() < deadline:
        time.sleep(0.05)
    os.remove(path)
    editor = driver.find_element(By.ID, "editor")
    editor.click()
    # Control+Home or Control+End.
    ActionChains(driver).key_down(Keys.CONTROL).send_keys(
        Keys.HOME if where == "start" else Keys.END).key_up(Keys.CONTROL).perform()
    page.settle(driver)
    driver.execute_script(PROBE)
    for _ in range(KEYS):
        ActionChains(driver).send_keys("a").perform()
        page.settle(driver)
    got = driver.execute_script("return window.keyLatencies.slice()")
    if len(got) != KEYS:
        raise SystemExit(f"run.py: {len(got)} of {KEYS} keys drew the viewer")
    return statistics.median(got)


def conversion(driver, url):
    driver.get(url)
    driver.find_element(By.ID, "run").click()
    deadline = time.time() + 300
    while time.time() < deadline:
        result = driver.execute_script("return window.benchResults || null")
        if result:
            return result
        time.sleep(0.2)
    raise SystemExit("run.py: the conversion benchmark did not finish")


def load_times(driver, url):
    times = []
    for _ in range(LOADS):
        page.load(driver, url)
        times.append(driver.execute_script(
            "return performance.getEntriesByName('tobiuox-ready')[0].startTime"))
    return statistics.median(times)


def weight(folder):
    total = raw = 0
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        raw += len(data)
        total += len(gzip.compress(data, 9))
    return raw, total


def main():
    if not os.path.exists(os.path.join(BUILD, "site", "index.html")):
        raise SystemExit("run.py: no built page; run scripts/web.sh --build first")
    small = make_text(1024)
    large = make_text(10 << 20)
    jis_path = os.path.join(BUILD, "bench", "jis.txt")
    if not os.path.exists(jis_path):
        sjis = make_text(30 << 20)
        jis = subprocess.run(["iconv", "-f", "CP932", "-t", "ISO-2022-JP"], input=sjis,
                             check=True, capture_output=True).stdout
        with open(jis_path, "wb") as f:
            f.write(jis)
    with page.serve(BUILD) as url, page.browser() as driver:
        site = url + "site/"
        print("Web page: a key to the viewer drawn (ms, median of %d keys); "
              "target: 10 MB within 2 x 1 KB and under 16 ms" % KEYS)
        print(f"{'':24}{'1 KB':>8}{'10 MB':>8}{'ratio':>8}  target")
        for where in ["start", "end"]:
            a = key_latencies(driver, site, small, where)
            b = key_latencies(driver, site, large, where)
            met = "met" if b <= 2 * a and b < 16 else "MISSED"
            print(f"{'sjis, ' + where:24}{a:8.2f}{b:8.2f}{b / a:8.2f}  {met}")
        r = conversion(driver, url + "bench/")
        print()
        print(f"JIS to Shift-JIS, {r['megabytes']:.1f} MB of JIS text (best of 5, ms); "
              "target: the core at least 5 x encoding-japanese")
        print(f"core in WebAssembly     {r['core']['best']:8.1f} ms  {r['core']['mbPerS']:6.0f} MB/s")
        print(f"  the call alone        {r['coreCallOnly']['best']:8.1f} ms  "
              f"{r['coreCallOnly']['mbPerS']:6.0f} MB/s")
        print(f"encoding-japanese       {r['encodingJapanese']['best']:8.1f} ms  "
              f"{r['encodingJapanese']['mbPerS']:6.0f} MB/s")
        print(f"ratio {r['ratio']:.1f} x  {'met' if r['ratio'] >= 5 else 'MISSED'}; "
              f"same output bytes: {r['sameBytes']}")
        ready = load_times(driver, site)
    raw, packed = weight(os.path.join(BUILD, "site"))
    print()
    print("Page load (navigation to the core ready, median of %d loads over loopback http); "
          "target: < 500 ms" % LOADS)
    print(f"ready {ready:.0f} ms  {'met' if ready < 500 else 'MISSED'}")
    print(f"Page weight: {raw / 1024:.0f} KB, {packed / 1024:.0f} KB gzipped (-9); "
          f"target: < 512 KB compressed  {'met' if packed < 512 * 1024 else 'MISSED'}")


if __name__ == "__main__":
    main()
