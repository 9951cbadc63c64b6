"""Debian's headless Chromium under selenium, as the browser tests drive
it: a profile of its own, nothing fetched or updated behind the test's
back.  The caller quits it."""
import os
import shutil
import tempfile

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


def run_with_scratch(run, name, artifacts_name, shown):
    """Runs run(scratch_folder, artifacts_folder): the scratch folder is
    removed afterwards, the artifacts (screenshots) are kept in the build
    folder, or in $ARTIFACTS, for a person to look at."""
    artifacts = os.environ.get("ARTIFACTS", os.path.join(os.environ.get("BUILD_DIR", "build"),
                                                         artifacts_name))
    os.makedirs(artifacts, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="frostwell-" + name + ".")
    try:
        run(folder, artifacts)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("PASS;", shown, "in", artifacts)
