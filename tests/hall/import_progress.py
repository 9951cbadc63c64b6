"""frostwell-hall import draws its progress bar when its standard error
is a terminal (a pseudo-terminal here) and not when it is a pipe; the
refusals and the summary are there either way."""
import os
import pty
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from hall_process import HALL, demo_bytes, resealed  # noqa: E402

FULL_BAR = b"[" + b"#" * 30 + b"] 3/3"


def on_terminal(command, seconds=120):
    """(exit code, everything written) of a command whose standard
    output and error are a pseudo-terminal; killed after `seconds`."""
    pid, terminal = pty.fork()
    if pid == 0:
        os.execv(command[0], command)
    written = b""
    deadline = time.time() + seconds
    try:
        while time.time() < deadline:
            ready, _, _ = select.select([terminal], [], [], 1)
            if not ready:
                continue
            try:
                chunk = os.read(terminal, 4096)
            except OSError:  # the other end closed
                break
            if not chunk:
                break
            written += chunk
        else:
            os.kill(pid, signal.SIGKILL)
    finally:
        _, status = os.waitpid(pid, 0)
        os.close(terminal)
    return os.waitstatus_to_exitcode(status), written


def main():
    folder = tempfile.mkdtemp(prefix="frostwell-hall-import.")
    try:
        replays = os.path.join(folder, "replays")
        os.makedirs(replays)
        for name, data in (("a.fwz", resealed(demo_bytes(), name="first")),
                           ("b.fwz", resealed(demo_bytes(), name="second")),
                           ("c.fwz", resealed(demo_bytes(), score=1))):
            with open(os.path.join(replays, name), "wb") as f:
                f.write(data)

        code, shown = on_terminal([HALL, "import", replays, "--data", os.path.join(folder, "tty")])
        assert code == 1, (code, shown)
        assert b"\r[" in shown and FULL_BAR in shown, shown
        assert b"c.fwz: mismatch" in shown, shown
        assert b"imported 2, already there 0, refused 1" in shown, shown

        piped = subprocess.run([HALL, "import", replays, "--data", os.path.join(folder, "pipe")],
                               stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        assert piped.returncode == 1, piped
        assert b"\r" not in piped.stderr and b"3/3" not in piped.stderr, piped.stderr
        assert b"c.fwz: mismatch" in piped.stderr, piped.stderr
        assert piped.stdout == b"imported 2, already there 0, refused 1\n", piped.stdout
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("PASS")


if __name__ == "__main__":
    main()
