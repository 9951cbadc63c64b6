"""A frostwell-hall process for a test, and replays made from the demo.

Every hall a test starts is stopped when the test ends, also when it
fails (use `with HallProcess(...)`), and only ever listens on 127.0.0.1.
"""
import http.client
import json
import os
import re
import signal
import struct
import subprocess
import time
import urllib.error
import urllib.request

GAME_DIR = os.environ["GAME_DIR"]
HALL = os.path.join(GAME_DIR, "frostwell-hall")
REPLAY_TOOL = os.path.join(GAME_DIR, "frostwell-replay")
DEMO = os.path.join(GAME_DIR, "replays", "demo.fwz")


def replay_check(header):
    """The check value of a replay header (FNV-1a over the statistics,
    name and date, as the game computes it)."""
    value = 2166136261
    for byte in header[74:94] + header[10:74]:
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


def resealed(replay, name=None, score=None):
    """The replay with another name or score and a check value that fits."""
    data = bytearray(replay)
    if name is not None:
        raw = name.encode() if isinstance(name, str) else name
        data[10:42] = raw[:31].ljust(32, b"\0")
    if score is not None:
        data[74:78] = struct.pack("<i", score)
    data[94:98] = struct.pack("<I", replay_check(bytes(data)))
    return bytes(data)


def demo_bytes():
    with open(DEMO, "rb") as f:
        return f.read()


class HallProcess:
    """`frostwell-hall serve` on a free loopback port over `data`."""

    def __init__(self, data, *options):
        self.data = data
        self.options = list(options)
        self.process = None
        self.port = None
        self.log_path = os.path.join(data + "-logs", "hall-%d.log" % time.time_ns())

    def __enter__(self):
        os.makedirs(os.path.dirname(self.log_path), exist_ok=True)
        self.log = open(self.log_path, "w+")
        self.process = subprocess.Popen(
            [HALL, "serve", "--listen", "127.0.0.1:0", "--data", self.data] + self.options,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self.log)
        deadline = time.time() + 60
        while time.time() < deadline and self.port is None:
            with open(self.log_path) as f:
                found = re.search(r"serving http://127\.0\.0\.1:(\d+)/", f.read())
            if found:
                self.port = int(found.group(1))
            elif self.process.poll() is not None:
                raise RuntimeError("the hall did not start: " + open(self.log_path).read())
            else:
                time.sleep(0.05)
        if self.port is None:
            self.kill()
            raise RuntimeError("the hall did not say where it listens")
        return self

    def __exit__(self, *exc):
        self.end()
        self.log.close()

    def url(self, path):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def kill(self):
        """SIGKILL: a crash."""
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=30)

    def end(self):
        """SIGTERM, which lets the hall end its renders and close its
        store; SIGKILL when it has not gone after half a minute."""
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.kill()

    def stop(self):
        """SIGTERM, as a service manager stops it: the exit code."""
        self.process.send_signal(signal.SIGTERM)
        return self.process.wait(timeout=60)

    def log_text(self):
        with open(self.log_path) as f:
            return f.read()


def request(url, data=None, timeout=60):
    """(status, body) of a request; (None, error) when no answer came."""
    try:
        with urllib.request.urlopen(urllib.request.Request(url, data=data), timeout=timeout) as r:
            return r.status, r.read()
    except urllib.error.HTTPError as e:
        return e.code, e.read()
    except (OSError, urllib.error.URLError, http.client.HTTPException) as e:
        return None, str(e).encode()


def entry(hall, entry_id):
    status, body = request(hall.url("/api/replays/" + entry_id))
    return json.loads(body) if status == 200 else None


def wait_for(condition, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    raise AssertionError("waited %d s for %s" % (seconds, what))
