"""The page in headless Chromium, for the web tests and the benchmarks: a static server of
its own on a free loopback port, a browser that takes downloads, and the page's state read
the way a user sees it (the canvas's dots, the buttons, the radios).

Run with Debian's python3 (its selenium module and chromium-driver).
"""
import contextlib
import functools
import http.server
import os
import shutil
import socketserver
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

GROUND = (0x7F, 0xFF, 0xFF)
READINGS = ["romaji", "jis", "sjis", "rawjis"]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def serve(folder):
    """Serves folder on 127.0.0.1 at a free port; yields the address."""
    handler = functools.partial(QuietHandler, directory=folder)
    socketserver.TCPServer.allow_reuse_address = True
    with socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler) as server:
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            yield f"http://127.0.0.1:{server.server_address[1]}/"
        finally:
            server.shutdown()


@contextlib.contextmanager
def browser(scale=1):
    """A headless Chromium with a fresh profile, whose downloads land in a folder of its own
    (driver.download_dir)."""
    profile = tempfile.mkdtemp(prefix="tobiuox-chromium-")
    downloads = tempfile.mkdtemp(prefix="tobiuox-downloads-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage",
                 f"--user-data-dir={profile}", f"--force-device-scale-factor={scale}",
                 "--window-size=1000,800", "--allow-file-access-from-files"]:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Page.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": downloads})
    driver.download_dir = downloads
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(downloads, ignore_errors=True)


def load(driver, url, timeout=10):
    """Opens the page and waits until the core is ready."""
    driver.get(url)
    deadline = time.time() + timeout
    while time.time() < deadline:
        if driver.execute_script("return document.body.dataset.ready === '1'"):
            return
        time.sleep(0.02)
    raise AssertionError("the page did not get ready: "
                         + driver.find_element(By.ID, "message").text)


def settle(driver):
    """Waits two animation frames, so that what a key did has reached the page."""
    driver.execute_async_script(
        "const done = arguments[0];"
        "requestAnimationFrame(() => requestAnimationFrame(() => done()));")


def dots(driver):
    """The viewer canvas as rows of '0'/'1' in dots (a dot is a block of device pixels at a
    higher scale: the block's top left pixel is taken, after checking the block is one
    colour). Fails on a pixel in neither colour."""
    result = driver.execute_script("""
      const c = document.getElementById('viewer');
      const k = Math.round(c.width / 310);
      const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const rows = [];
      let odd = '';
      for (let y = 0; y < c.height / k; ++y) {
        let row = '';
        for (let x = 0; x < c.width / k; ++x) {
          const at = ((y * k) * c.width + x * k) * 4;
          const black = data[at] === 0 && data[at + 1] === 0 && data[at + 2] === 0;
          const ground = data[at] === 0x7f && data[at + 1] === 0xff && data[at + 2] === 0xff;
          if (!black && !ground) odd = `(${x},${y})`;
          for (let j = 0; j < k; ++j) for (let i = 0; i < k; ++i) {
            const p = (((y * k) + j) * c.width + x * k + i) * 4;
            if (data[p] !== data[at] || data[p + 1] !== data[at + 1] || data[p + 2] !== data[at + 2])
              odd = `block (${x},${y})`;
          }
          row += black ? '1' : '0';
        }
        rows.push(row);
      }
      return {rows, odd, width: c.width, height: c.height, k};
    """)
    if result["odd"]:
        raise AssertionError(f"a pixel of the viewer in neither colour at {result['odd']}")
    return result


def state(driver):
    """The checked reading (or None) and the enabled states of UP and DOWN."""
    return driver.execute_script("""
      const r = document.querySelector('input[name=reading]:checked');
      return {checked: r ? r.value : null,
              up: !document.getElementById('up').disabled,
              down: !document.getElementById('down').disabled};
    """)


def pbm_rows(data):
    """The rows of a binary PBM (P4) as strings of '0'/'1'."""
    assert data.startswith(b"P4")
    fields = []
    at = 2
    while len(fields) < 2:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(int(data[at:end]))
        at = end
    at += 1
    width, height = fields
    stride = (width + 7) // 8
    rows = []
    for y in range(height):
        line = data[at + y * stride:at + (y + 1) * stride]
        rows.append("".join("1" if line[x // 8] >> (7 - x % 8) & 1 else "0"
                            for x in range(width)))
    return rows


def wait_download(folder, name, timeout=10):
    path = os.path.join(folder, name)
    deadline = time.time() + timeout
    while time.time() < deadline:
        if os.path.exists(path) and not os.path.exists(path + ".crdownload"):
            with open(path, "rb") as f:
                return f.read()
        time.sleep(0.05)
    raise AssertionError(f"no download {name} in {os.listdir(folder)}")
