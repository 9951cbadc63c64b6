"""Rendered videos in a real browser: Debian's headless Chromium opens a
page with the MP4, the WebM and the GIF of the demo.  Each video is ready
to play through (readyState 4) at 1280x960, its clock runs on while it
plays, its sound is decoded and its picture moves; the GIF is decoded at
640x480 and animates.  A screenshot goes to ARTIFACTS (default
build/video-artifacts)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from chromium import run_with_scratch, start_browser  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

GAME_DIR = os.environ["GAME_DIR"]
REPLAY_TOOL = os.path.join(GAME_DIR, "frostwell-replay")
DEMO = os.path.join(GAME_DIR, "replays", "demo.fwz")

PAGE = """<!doctype html>
<html><body style="background:#223">
<video id="mp4" src="climb.mp4" preload="auto" width="320"></video>
<video id="webm" src="climb.webm" preload="auto" width="320"></video>
<img id="gif" src="climb.gif" width="320">
</body></html>
"""


def render(folder, name, *options):
    out = os.path.join(folder, name)
    done = subprocess.run([REPLAY_TOOL, "render", DEMO, "--out", out, "--quiet", *options],
                          capture_output=True, text=True, timeout=600)
    assert done.returncode == 0, done.stdout + done.stderr


def wait(browser, what, condition, seconds=60):
    WebDriverWait(browser, seconds, poll_frequency=0.2).until(
        lambda b: condition(), "waited %d s for %s" % (seconds, what))


def picture(browser, element_id):
    return browser.find_element(By.ID, element_id).screenshot_as_png


def check_video(browser, video):
    def state(expression):
        return browser.execute_script("return document.getElementById('%s').%s;"
                                      % (video, expression))
    wait(browser, video + " ready to play through", lambda: state("readyState") == 4)
    shape = [state("videoWidth"), state("videoHeight")]
    assert shape == [1280, 960], (video, shape)
    assert state("error") is None, (video, state("error.message"))
    browser.execute_script("document.getElementById('%s').play();" % video)
    wait(browser, video + " to play", lambda: state("currentTime") > 0.5)
    first = picture(browser, video)
    wait(browser, video + "'s picture to move", lambda: picture(browser, video) != first)
    # The sound track is decoded, not only the pictures.
    wait(browser, video + "'s sound", lambda: state("webkitAudioDecodedByteCount") > 0)
    played = state("currentTime")
    wait(browser, video + "'s clock to run on", lambda: state("currentTime") > played)


def run(folder, artifacts):
    window = ["--character", "bramko", "--from", "75", "--to", "79"]
    render(folder, "climb.mp4", *window)
    render(folder, "climb.webm", *window)
    render(folder, "climb.gif", *window)
    page = os.path.join(folder, "page.html")
    with open(page, "w") as f:
        f.write(PAGE)
    browser = start_browser(os.path.join(folder, "profile"),
                            extra_flags=["--autoplay-policy=no-user-gesture-required"])
    try:
        browser.get("file://" + page)
        for video in ("mp4", "webm"):
            check_video(browser, video)
        wait(browser, "the GIF", lambda: browser.execute_script(
            "var g = document.getElementById('gif'); return g.complete && g.naturalWidth > 0;"))
        shape = browser.execute_script(
            "var g = document.getElementById('gif'); return [g.naturalWidth, g.naturalHeight];")
        assert shape == [640, 480], shape
        first = picture(browser, "gif")
        wait(browser, "the GIF to animate", lambda: picture(browser, "gif") != first)
        browser.save_screenshot(os.path.join(artifacts, "playback.png"))
    finally:
        browser.quit()


def main():
    run_with_scratch(run, "video-playback", "video-artifacts", "screenshot")


if __name__ == "__main__":
    main()
