#!/usr/bin/python3
"""Retakes docs/web-page.png: the web page (build-web/site, built by scripts/web.sh --build)
in headless Chromium with the sample text opened, as a user sees it.

    tools/web_screenshot.py [OUT]
"""
import os
import shutil
import sys
import tempfile
import time

from selenium.webdriver.common.by import By

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import page  # noqa: E402


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "docs", "web-page.png")
    folder = tempfile.mkdtemp(prefix="tobiuox-shot-")
    text = os.path.join(folder, "sample.txt")
    shutil.copy(os.path.join(ROOT, "samples", "sample.txt"), text)
    with page.serve(os.path.join(ROOT, "build-web", "site")) as url, page.browser() as driver:
        driver.set_window_size(1000, 900)
        page.load(driver, url)
        driver.find_element(By.ID, "open").send_keys(text)
        deadline = time.time() + 10
        while "sample.txt" not in driver.title and time.time() < deadline:
            time.sleep(0.05)
        driver.execute_script("document.activeElement.blur()")
        page.settle(driver)
        driver.save_screenshot(out)
    shutil.rmtree(folder)


if __name__ == "__main__":
    main()
