"""Debian's headless Chromium under selenium, as the browser tests drive
it: a profile of its own, nothing fetched or updated behind the test's
back.  The caller quits it."""
from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def start_browser(profile, downloads=None, extra_flags=()):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + profile, "--window-size=1366,900",
                 *extra_flags):
        options.add_argument(flag)
    if downloads:
        options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                                  "download.prompt_for_download": False})
    service = Service(executable_path="/usr/bin/chromedriver")
    return webdriver.Chrome(service=service, options=options)
