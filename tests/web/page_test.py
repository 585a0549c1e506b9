#!/usr/bin/python3
"""The web page in headless Chromium against the command-line tool: what a user types,
pastes, clicks and opens reaches the viewer canvas dot for dot as `tobiuox-cli render`
draws the same text, the buttons and radios are as the window's, and Save downloads what
the window writes.

  tests/web/page_test.py SITE_DIR TOBIUOX_CLI AXE_JS
"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page  # noqa: E402

SITE, CLI, AXE = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures")

ESC = "\x1b"
JIS_TEXT = (f"{ESC}$B4A;z{ESC}(B kanji\n{ESC}$B$R$i$,$J{ESC}(B hiragana\n"
            f"{ESC}$B%+%?%+%J{ESC}(B katakana\n")


def cli_render(data, *args):
    """The dots and the --state line that tobiuox-cli renders for data, as the page does."""
    with tempfile.NamedTemporaryFile(suffix=".txt") as f:
        f.write(data)
        f.flush()
        pbm = subprocess.run([CLI, "render", f.name, *args, "-o", "-"], check=True,
                             capture_output=True).stdout
        state = subprocess.run([CLI, "render", f.name, *args, "--state"], check=True,
                               capture_output=True, text=True).stdout
    fields = dict(field.split("=") for field in state.split())
    checked = int(fields["checked"])
    return page.pbm_rows(pbm), {
        "checked": page.READINGS[checked - 1] if checked else None,
        "up": fields["up"] == "1", "down": fields["down"] == "1"}


def crlf(text):
    return text.replace("\n", "\r\n")


def long_romaji(lines=120):
    return "".join(f"line {i} desu\n" for i in range(lines))


class PageCase(unittest.TestCase):
    """One browser and one server for a class's tests, the page loaded afresh for each."""
    scale = 1

    @classmethod
    def setUpClass(cls):
        cls.server = page.serve(SITE)
        cls.url = cls.server.__enter__()
        cls.browser_context = page.browser(cls.scale)
        cls.driver = cls.browser_context.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.browser_context.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)

    def setUp(self):
        page.load(self.driver, self.url)
        self.editor = self.driver.find_element(By.ID, "editor")

    def paste(self, text):
        """Selects all of the editor's text and puts text in its place, as a paste does."""
        self.driver.find_element(By.ID, "editor").click()
        self.driver.execute_script(
            "document.execCommand('selectAll');"
            "document.execCommand('insertText', false, arguments[0]);", text)
        page.settle(self.driver)

    def assert_viewer(self, data, *args):
        """The page's viewer and form state are what the command-line tool gives for data."""
        rows, state = cli_render(data, *args)
        shown = page.dots(self.driver)
        self.assertEqual(shown["width"], 310 * self.scale)
        self.assertEqual(shown["height"], 351 * self.scale)
        if shown["rows"] != rows:
            diff = [y for y, (a, b) in enumerate(zip(shown["rows"], rows)) if a != b]
            self.fail(f"the viewer differs from tobiuox-cli render {' '.join(args)} "
                      f"in rows {diff[:10]}")
        self.assertIn("1", "".join(rows), "the text drew nothing: the case shows nothing")
        self.assertEqual(page.state(self.driver), state)

    def open_file(self, data, name, encoding="auto"):
        folder = tempfile.mkdtemp(prefix="tobiuox-open-")
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        self.driver.execute_script(
            "const s = document.getElementById('encoding'); s.value = arguments[0];"
            "s.dispatchEvent(new Event('change'));", encoding)
        self.driver.find_element(By.ID, "open").send_keys(path)
        self.wait_for(lambda: self.driver.title != "Tobiuo X" or self.message())
        page.settle(self.driver)
        return path

    def wait_for(self, condition, timeout=5):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if condition():
                return
            time.sleep(0.02)

    def message(self):
        return self.driver.find_element(By.ID, "message").text

    def save(self, encoding="auto"):
        self.driver.execute_script(
            "document.getElementById('encoding').value = arguments[0];", encoding)
        for name in os.listdir(self.driver.download_dir):
            os.remove(os.path.join(self.driver.download_dir, name))
        self.driver.find_element(By.ID, "save").click()


class PageTest(PageCase):
    def test_typed_romaji_is_drawn_as_the_window_draws_it(self):
        self.editor.click()
        self.editor.send_keys("konnichiha", Keys.ENTER, "sekai no minasan")
        page.settle(self.driver)
        self.assert_viewer(crlf("konnichiha\nsekai no minasan").encode())
        # Deleting reaches the core as an edit too.
        self.editor.send_keys(Keys.BACKSPACE * 8)
        page.settle(self.driver)
        self.assert_viewer(crlf("konnichiha\nsekai no").encode())

    def test_pasted_texts_are_read_as_detected(self):
        cases = [
            ("JIS", JIS_TEXT, crlf(JIS_TEXT).encode("ascii")),
            ("Shift-JIS", "日本語の文章です。\nｶﾀｶﾅ ＡＢＣ ①\n", None),
            ("mixed widths", "abc def 漢字 ｶﾅ\n\n", None),
        ]
        for name, text, data in cases:
            with self.subTest(name):
                self.paste(text)
                self.assert_viewer(data if data is not None else crlf(text).encode("cp932"))

    def test_a_reading_picked_by_hand(self):
        self.paste(JIS_TEXT)
        data = crlf(JIS_TEXT).encode("ascii")
        for reading in ["romaji", "rawjis", "sjis", "jis"]:
            with self.subTest(reading):
                self.driver.find_element(
                    By.CSS_SELECTOR, f"input[name=reading][value={reading}]").click()
                page.settle(self.driver)
                self.assert_viewer(data, "--do", reading)
        # The keyboard moves the pick along the group as clicks do.
        self.driver.find_element(By.CSS_SELECTOR, "input[name=reading][value=jis]").send_keys(
            Keys.ARROW_RIGHT)
        page.settle(self.driver)
        self.assert_viewer(data, "--do", "jis,sjis")

    def test_up_down_and_the_wheel_page_as_in_the_window(self):
        text = long_romaji()
        self.paste(text)
        data = crlf(text).encode()
        self.assert_viewer(data)
        self.driver.find_element(By.ID, "down").click()
        self.assert_viewer(data, "--do", "down")
        self.driver.find_element(By.ID, "down").click()
        self.driver.find_element(By.ID, "up").click()
        self.assert_viewer(data, "--do", "down,down,up")
        # One step of the wheel towards the user is three clicks of DOWN; away, three of UP.
        viewer = self.driver.find_element(By.ID, "viewer")
        ActionChains(self.driver).scroll_to_element(viewer).perform()
        ActionChains(self.driver).scroll_from_origin(
            ScrollOrigin.from_element(viewer), 0, 100).perform()
        page.settle(self.driver)
        self.assert_viewer(data, "--do", "down,down,up,down,down,down")
        ActionChains(self.driver).scroll_from_origin(
            ScrollOrigin.from_element(viewer), 0, -100).perform()
        page.settle(self.driver)
        self.assert_viewer(data, "--do", "down,down,up,down,down,down,up,up,up")

    def test_open_reads_a_file_as_the_window_does(self):
        with open(os.path.join(FIXTURES, "jis", "sample.sjis"), "rb") as f:
            sjis = f.read()
        utf8 = "ユニコードの文章\nkanji: 漢字 ①\n".encode("utf-8")
        cases = [
            ("Shift-JIS, automatic", sjis, "auto", ["--opened"]),
            ("Shift-JIS, named", sjis, "sjis", ["--opened"]),
            ("UTF-8, automatic", utf8, "auto", ["--opened", "--from", "utf-8"]),
            ("UTF-8 with a byte order mark, named", b"\xef\xbb\xbfabc\n" + utf8, "utf-8",
             ["--opened", "--from", "utf-8"]),
        ]
        for name, data, encoding, args in cases:
            with self.subTest(name):
                page.load(self.driver, self.url)
                path = self.open_file(data, "opened.txt", encoding)
                self.assertEqual(self.message(), "")
                self.assertIn("opened.txt", self.driver.title)
                self.assert_viewer(data, *args)
                os.remove(path)

    def test_a_dropped_file_opens_as_open_does(self):
        data = "ドロップ 漢字\nkana\n".encode("cp932")
        self.driver.execute_script("""
          const file = new File([new Uint8Array(arguments[0])], 'dropped.txt');
          const drop = new DataTransfer();
          drop.items.add(file);
          document.getElementById('viewer').dispatchEvent(
              new DragEvent('drop', {dataTransfer: drop, bubbles: true, cancelable: true}));
        """, list(data))
        self.wait_for(lambda: "dropped.txt" in self.driver.title)
        page.settle(self.driver)
        self.assert_viewer(data, "--opened")

    def test_open_over_unsaved_text_asks_first(self):
        self.editor.click()
        self.editor.send_keys("mada hozon shiteinai")
        page.settle(self.driver)
        typed = b"mada hozon shiteinai"
        folder = tempfile.mkdtemp(prefix="tobiuox-open-")
        path = os.path.join(folder, "other.txt")
        with open(path, "wb") as f:
            f.write(b"betsu no fairu\r\n")
        # Cancel keeps the text; OK discards it and opens the file.
        for accept, expected in [(False, typed), (True, b"betsu no fairu\r\n")]:
            with self.subTest(accept=accept):
                self.driver.find_element(By.ID, "open").send_keys(path)
                alert = self.driver.switch_to.alert
                self.assertIn("Save changes to Untitled?", alert.text)
                alert.accept() if accept else alert.dismiss()
                page.settle(self.driver)
                self.assert_viewer(expected, *(["--opened"] if accept else []))
        os.remove(path)

    def test_save_downloads_what_the_window_writes(self):
        odd = b"abc\r\n\x82\r\n\x80\xa0\xfd \x1b$B\r\n\x88\x9f\x81\x60 lone\rcr\r\n"
        utf8_bom = "\ufeffユニコード 〜 −\r\n".encode("utf-8")
        cases = [
            # An opened file saved in its own encoding comes back byte for byte.
            ("Shift-JIS with odd bytes", odd, "sjis", "auto", odd),
            ("UTF-8 with its byte order mark", utf8_bom, "auto", "auto", utf8_bom),
            ("Shift-JIS saved as UTF-8", "漢字 ｶﾅ\r\n".encode("cp932"), "sjis", "utf-8",
             "漢字 ｶﾅ\r\n".encode("utf-8")),
        ]
        for name, data, open_as, save_as, expected in cases:
            with self.subTest(name):
                page.load(self.driver, self.url)
                self.open_file(data, "saved.txt", open_as)
                self.save(save_as)
                got = page.wait_download(self.driver.download_dir, "saved.txt")
                self.assertEqual(got, expected)
        with self.subTest("a UTF-8 text keeps what Shift-JIS cannot hold"):
            page.load(self.driver, self.url)
            self.open_file("ユニコード\n".encode("utf-8"), "kept.txt", "utf-8")
            self.driver.find_element(By.ID, "editor").send_keys(Keys.CONTROL, Keys.END)
            self.driver.find_element(By.ID, "editor").send_keys("caf\u00e9 \u20ac")
            page.settle(self.driver)
            self.save("auto")
            self.assertEqual(page.wait_download(self.driver.download_dir, "kept.txt"),
                             "ユニコード\ncaf\u00e9 \u20ac".encode("utf-8"))  # its LF kept
            # As Shift-JIS it cannot be saved: nothing is written, and the message says why.
            self.save("sjis")
            self.wait_for(self.message)
            self.assertIn("cannot be saved as Shift-JIS: 2 characters", self.message())
            time.sleep(0.5)
            self.assertEqual(os.listdir(self.driver.download_dir), [])
        with self.subTest("typed text that Shift-JIS cannot hold"):
            page.load(self.driver, self.url)
            self.paste("caf\u00e9 \u20ac")
            # The editor shows what Save writes, as the window does.
            self.assertEqual(self.driver.execute_script(
                "return document.getElementById('editor').textContent"), "caf? ?")
            self.save("sjis")
            self.assertEqual(page.wait_download(self.driver.download_dir, "untitled.txt"),
                             b"caf? ?")

    def test_png_is_the_viewer(self):
        self.paste("png no tesuto")
        for name in os.listdir(self.driver.download_dir):
            os.remove(os.path.join(self.driver.download_dir, name))
        self.driver.find_element(By.ID, "png").click()
        png = page.wait_download(self.driver.download_dir, "viewer.png")
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
        width = int.from_bytes(png[16:20], "big")
        height = int.from_bytes(png[20:24], "big")
        self.assertEqual((width, height), (310, 351))

    def test_keyboard_reaches_every_control(self):
        self.paste(long_romaji())
        seen = []
        self.driver.execute_script("document.activeElement.blur()")
        for _ in range(20):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            active = self.driver.switch_to.active_element
            seen.append(active.get_attribute("id") or active.get_attribute("value"))
        for control in ["open", "encoding", "save", "png", "editor", "down"]:
            self.assertIn(control, seen)
        self.assertTrue(any(r in seen for r in page.READINGS), seen)

    def test_no_accessibility_violation(self):
        self.paste("akusesibiriti")
        with open(AXE, encoding="utf-8") as f:
            self.driver.execute_script(f.read())
        result = self.driver.execute_async_script(
            "const done = arguments[0];"
            "axe.run(document).then(r => done(r.violations.map("
            "  v => v.id + ': ' + v.nodes.map(n => n.target.join(' ')).join(', '))));")
        self.assertEqual(result, [])


class PageAtScale2Test(PageCase):
    """At a device pixel ratio of 2 each dot is a 2 x 2 block of whole pixels and the dots
    are the same."""
    scale = 2
    test_typed_romaji_is_drawn_as_the_window_draws_it = \
        PageTest.test_typed_romaji_is_drawn_as_the_window_draws_it
    test_pasted_texts_are_read_as_detected = PageTest.test_pasted_texts_are_read_as_detected
    test_up_down_and_the_wheel_page_as_in_the_window = \
        PageTest.test_up_down_and_the_wheel_page_as_in_the_window


class FromDiskTest(unittest.TestCase):
    def test_the_page_works_from_file_urls(self):
        with page.browser() as driver:
            page.load(driver, "file://" + os.path.abspath(os.path.join(SITE, "index.html")))
            editor = driver.find_element(By.ID, "editor")
            editor.click()
            editor.send_keys("fairu kara")
            page.settle(driver)
            rows, _ = cli_render(b"fairu kara")
            self.assertEqual(page.dots(driver)["rows"], rows)


if __name__ == "__main__":
    if not (SITE and os.path.exists(os.path.join(SITE, "index.html"))):
        sys.exit("page_test.py: no built page; run scripts/web.sh --build first")
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[4:])
