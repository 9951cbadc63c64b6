"""The hall under faults: killed with SIGKILL during 50 concurrent
uploads it keeps every upload it answered, once, in a sound database;
SIGTERM answers the uploads in flight and exits 0; highlights survive a
restart and a kill mid-render, and a lost highlight file is made again."""
import hashlib
import os
import shutil
import signal
import sqlite3
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(__file__))
from hall_process import (HallProcess, demo_bytes, entry, request, resealed,  # noqa: E402
                          wait_for)

UPLOADS = 50
RENDER_WAIT = 120  # seconds a highlight may take


def slow_upload(hall, replay, release):
    """An upload whose second half waits for `release`: still in flight
    when the hall is killed, however fast the hall answers the others."""
    import socket
    with socket.create_connection(("127.0.0.1", hall.port), timeout=30) as s:
        s.sendall(b"POST /api/replays HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                  b"Content-Type: application/octet-stream\r\n"
                  b"Content-Length: %d\r\n\r\n" % len(replay) + replay[:len(replay) // 2])
        release.wait(60)
        try:
            s.sendall(replay[len(replay) // 2:])
            answer = s.recv(64)
        except OSError:
            return None
        found = answer.split(b" ")
        return int(found[1]) if len(found) > 1 and found[1].isdigit() else None


def kill_during_uploads(folder):
    data = os.path.join(folder, "crash")
    replays = [resealed(demo_bytes(), name="climber %d" % i) for i in range(UPLOADS)]
    answers = [None] * UPLOADS
    release = threading.Event()
    with HallProcess(data, "--render-workers", "0", "--uploads-per-minute", "0") as hall:
        start = threading.Barrier(UPLOADS + 1)

        # Every tenth upload sends only half of its body before the kill
        # (fewer than the hall's threads, so the others go on).
        def send(i):
            start.wait()
            if i % 10 == 9:
                answers[i] = slow_upload(hall, replays[i], release)
            else:
                answers[i] = request(hall.url("/api/replays"), replays[i], timeout=30)[0]

        threads = [threading.Thread(target=send, args=(i,)) for i in range(UPLOADS)]
        for t in threads:
            t.start()
        start.wait()
        wait_for(lambda: sum(a in (200, 201) for a in answers) >= UPLOADS // 4, 60,
                 "a quarter of the uploads to be answered")
        hall.kill()
        release.set()
        for t in threads:
            t.join(timeout=60)
    answered = [i for i, a in enumerate(answers) if a in (200, 201)]
    assert 0 < len(answered) < UPLOADS, "the kill came too late to test anything: %s" % answers

    database = os.path.join(data, "hall.sqlite")
    with HallProcess(data, "--render-workers", "0") as hall:
        for i in answered:
            entry_id = hashlib.sha256(replays[i]).hexdigest()
            shown = entry(hall, entry_id)
            assert shown and shown["player"] == "climber %d" % i, "upload %d lost" % i
            status, body = request(hall.url("/replays/%s.fwz" % entry_id))
            assert status == 200 and body == replays[i], "the file of upload %d" % i
        status, _ = request(hall.url("/"))
        assert status == 200
    db = sqlite3.connect(database)
    try:
        assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
        entries = db.execute("SELECT COUNT(*), COUNT(DISTINCT id), COUNT(DISTINCT name)"
                             " FROM entries").fetchone()
        assert entries[0] == entries[1] == entries[2], "an upload is there twice: %s" % (entries,)
        assert entries[0] >= len(answered)
        # Every entry on every all-time board, once.
        per_board = db.execute("SELECT board, COUNT(*), COUNT(DISTINCT name) FROM bests"
                               " WHERE period = 'all' GROUP BY board").fetchall()
        assert per_board == [(b, entries[0], entries[0]) for b in range(3)], per_board
    finally:
        db.close()
    print("killed after %d of %d uploads were answered; all of them there after the restart"
          % (len(answered), UPLOADS))


def is_mp4(data):
    return data[4:8] == b"ftyp"


def render_folders(data):
    renders = os.path.join(data, "renders")
    return os.listdir(renders) if os.path.isdir(renders) else []


def highlights_survive(folder):
    """A highlight left waiting is made after a restart, also after a
    hall killed mid-render, whose leftovers the next start sweeps (also
    one that renders nothing itself); a lost highlight file is made
    again."""
    data = os.path.join(folder, "highlights")
    demo = demo_bytes()
    entry_id = hashlib.sha256(demo).hexdigest()
    with HallProcess(data, "--render-workers", "0") as hall:
        status, _ = request(hall.url("/api/replays"), demo)
        assert status == 201
        assert entry(hall, entry_id)["highlight"] is None
        assert hall.stop() == 0, "SIGTERM must end the hall with 0"
        assert "POST \"/api/replays\" 201" in hall.log_text()
    with HallProcess(data) as hall:
        left = wait_for(lambda: render_folders(data), RENDER_WAIT, "a render under way")
        hall.kill()
    assert render_folders(data) == left, "the killed render's folder should be there to sweep"
    with HallProcess(data, "--render-workers", "0") as hall:
        assert not set(left) & set(render_folders(data)), \
            "a dead render's folder is left by a hall that renders nothing itself"
        assert hall.stop() == 0
    with HallProcess(data) as hall:
        address = wait_for(lambda: entry(hall, entry_id)["highlight"], RENDER_WAIT,
                           "the highlight left waiting to be made after the restart")
        assert address.endswith(".mp4"), address
        status, video = request(hall.url(address))
        assert status == 200 and is_mp4(video)
        os.remove(os.path.join(data, "files", entry_id + ".mp4"))
        status, page = request(hall.url("/climbs/" + entry_id))
        assert status == 200 and b"being rendered" in page
        wait_for(lambda: entry(hall, entry_id)["highlight"], RENDER_WAIT, "the lost highlight")
        status, again = request(hall.url(address))
        assert status == 200 and is_mp4(again)
        assert render_folders(data) == [], "a finished render left its folder"
        assert hall.stop() == 0
    print("highlight made after a restart, after a kill mid-render and after its file was lost")


def term_during_uploads(folder):
    """SIGTERM while uploads are half sent and others are being verified:
    every one is answered and stored, then the hall exits 0."""
    data = os.path.join(folder, "term")
    replays = [resealed(demo_bytes(), name="stayer %d" % i) for i in range(12)]
    answers = [None] * len(replays)
    release = threading.Event()
    with HallProcess(data, "--render-workers", "0", "--uploads-per-minute", "0") as hall:
        # Four send half a body and wait; the others loop until the signal.
        def send(i):
            if i < 4:
                answers[i] = slow_upload(hall, replays[i], release)
            else:
                answers[i] = request(hall.url("/api/replays"), replays[i], timeout=30)[0]

        threads = [threading.Thread(target=send, args=(i,)) for i in range(len(replays))]
        for t in threads:
            t.start()
        wait_for(lambda: sum(a is not None for a in answers[4:]) >= 2, 60, "some answers")
        hall.process.send_signal(signal.SIGTERM)
        # The hall has stopped listening before the halves are sent.
        wait_for(lambda: request(hall.url("/"), timeout=5)[0] is None, 60,
                 "the hall to stop taking connections")
        release.set()
        for t in threads:
            t.join(timeout=60)
        assert hall.process.wait(timeout=60) == 0, "the hall must exit 0"
    assert answers[:4] == [201] * 4, "the uploads in flight at SIGTERM: %s" % answers
    db = sqlite3.connect(os.path.join(data, "hall.sqlite"))
    try:
        stored = {row[0] for row in db.execute("SELECT name FROM entries")}
    finally:
        db.close()
    answered = {"stayer %d" % i for i, a in enumerate(answers) if a in (200, 201)}
    assert answered <= stored and {"stayer %d" % i for i in range(4)} <= stored, stored
    print("SIGTERM with %d uploads in flight: all answered 201, stored, exit 0" % 4)


def main():
    folder = tempfile.mkdtemp(prefix="frostwell-hall-faults.")
    try:
        kill_during_uploads(folder)
        term_during_uploads(folder)
        highlights_survive(folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("PASS")


if __name__ == "__main__":
    main()
