"""The hall in a real browser: headless Chromium opens a fresh hall,
uploads the demo through the form, finds it on the three boards, waits
for its highlight to play, downloads the replay (verified by
frostwell-replay and equal to the upload), sees a tampered replay
refused and a name holding <script> shown as text.  Screenshots at
phone and desktop widths go to ARTIFACTS (default build/hall-artifacts)."""
import hashlib
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from chromium import run_with_scratch, start_browser  # noqa: E402
from hall_process import REPLAY_TOOL, HallProcess, demo_bytes, resealed, wait_for  # noqa: E402

from selenium.common.exceptions import NoAlertPresentException, WebDriverException  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

SIZES = {"phone": (390, 844), "desktop": (1366, 900)}


def submit(browser, hall, path):
    """Sends a file with the form and waits for the answer's page."""
    browser.get(hall.url("/submit"))
    # A mark on the form's window rather than a stale element: Chromium may
    # answer a question about an element of a page being replaced with an
    # error that is neither "stale" nor "no such element".
    browser.execute_script("window.formPageMark = true")
    browser.find_element(By.CSS_SELECTOR, "input[type=file]").send_keys(path)
    browser.find_element(By.CSS_SELECTOR, "form button").click()
    WebDriverWait(browser, 60, ignored_exceptions=(WebDriverException,)).until(
        lambda b: b.execute_script("return window.formPageMark === undefined"))


def screenshots(browser, artifacts, name):
    for size, (width, height) in SIZES.items():
        browser.set_window_size(width, height)
        time.sleep(0.3)
        browser.save_screenshot(os.path.join(artifacts, "%s-%s.png" % (name, size)))
    browser.set_window_size(*SIZES["desktop"])


def run(folder, artifacts):
    demo = demo_bytes()
    demo_id = hashlib.sha256(demo).hexdigest()
    downloads = os.path.join(folder, "downloads")
    os.makedirs(downloads)
    tampered = os.path.join(folder, "tampered.fwz")
    with open(tampered, "wb") as f:
        f.write(resealed(demo, score=999999))
    scripted = os.path.join(folder, "scripted.fwz")
    script_name = "<script>alert(1)</script>"
    with open(scripted, "wb") as f:
        f.write(resealed(demo, name=script_name))
    demo_copy = os.path.join(folder, "demo.fwz")
    with open(demo_copy, "wb") as f:
        f.write(demo)

    with HallProcess(os.path.join(folder, "hall")) as hall:
        browser = start_browser(os.path.join(folder, "profile"), downloads)
        try:
            browser.get(hall.url("/"))
            assert "No climbs yet" in browser.page_source
            screenshots(browser, artifacts, "empty-front")

            submit(browser, hall, demo_copy)
            assert browser.current_url == hall.url("/climbs/" + demo_id), browser.current_url
            for board in ("score", "floor", "combo"):
                browser.get(hall.url("/boards/" + board))
                names = [e.text for e in browser.find_elements(By.CSS_SELECTOR, "td.player")]
                assert names == ["bramko"], (board, names)
            screenshots(browser, artifacts, "board")

            browser.get(hall.url("/climbs/" + demo_id))
            # The page looks again by itself until the highlight is there;
            # the video has frames to show once its readyState is 2 or more.
            wait_for(lambda: browser.execute_script(
                "var v = document.querySelector('video.highlight');"
                "return v && v.readyState >= 2;"), 120, "the highlight")
            shape = browser.execute_script(
                "var v = document.querySelector('video.highlight');"
                "return [v.videoWidth, v.videoHeight, v.muted, v.controls];")
            assert shape == [640, 480, True, True], shape
            # It plays: started, its clock runs on and its picture changes.
            browser.execute_script("document.querySelector('video.highlight').play();")
            wait_for(lambda: browser.execute_script(
                "return document.querySelector('video.highlight').currentTime;") > 0.3, 60,
                "the highlight to play")
            first = browser.find_element(By.CSS_SELECTOR, "video.highlight").screenshot_as_png
            wait_for(lambda: browser.find_element(By.CSS_SELECTOR, "video.highlight")
                     .screenshot_as_png != first, 30, "the highlight's picture to move")
            played = browser.execute_script(
                "return document.querySelector('video.highlight').currentTime;")
            assert played > 0.3, played
            stats = [e.text for e in browser.find_elements(By.CSS_SELECTOR, ".stat b")]
            assert stats == ["2148", "125", "17"], stats
            assert "frostwell frostwell-" in browser.find_element(By.TAG_NAME, "pre").text
            screenshots(browser, artifacts, "entry")

            browser.find_element(By.CSS_SELECTOR, "a.button").click()
            saved = os.path.join(downloads, "frostwell-%s.fwz" % demo_id[:12])
            wait_for(lambda: os.path.exists(saved) and os.path.getsize(saved) == len(demo), 60,
                     "the download")
            with open(saved, "rb") as f:
                assert f.read() == demo, "the download differs from the upload"
            verified = subprocess.run([REPLAY_TOOL, "verify", saved], capture_output=True,
                                      text=True, timeout=120)
            assert verified.returncode == 0, verified.stdout + verified.stderr

            submit(browser, hall, tampered)
            refusal = browser.find_element(By.CSS_SELECTOR, ".refusal").text
            assert "mismatch" in refusal, refusal
            screenshots(browser, artifacts, "refused")

            submit(browser, hall, scripted)
            heading = browser.find_element(By.CSS_SELECTOR, "h1.name").text
            assert heading == script_name, heading
            try:
                browser.switch_to.alert
                raise AssertionError("a player's name ran as a script")
            except NoAlertPresentException:
                pass
            browser.get(hall.url("/"))
            names = [e.text for e in browser.find_elements(By.CSS_SELECTOR, ".newest li a")]
            assert script_name in names, names
            screenshots(browser, artifacts, "front")
            browser.get(hall.url("/submit"))
            screenshots(browser, artifacts, "submit")
        finally:
            browser.quit()


def main():
    run_with_scratch(run, "hall-browser", "hall-artifacts", "screenshots")


if __name__ == "__main__":
    main()
