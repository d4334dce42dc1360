#!/usr/bin/python3
"""dupeGuru's picture mode ("Contents" scan) run headless over one folder.

Usage: dupeguru_scan.py FOLDER
Prints "SECONDS PICTURES MATCHES": the time of dupeGuru's own analysis and
matching (picture blocks computed afresh into an empty cache, then matched
at its default 95 % threshold), the pictures it read and the pairs it found;
then one line per pair: the two file names.
Exits with 3 when dupeGuru is not installed.
"""
import logging
import os
import sys
import tempfile
import time
from pathlib import Path

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
sys.path.insert(0, "/usr/share/dupeguru")
try:
    from PyQt5.QtCore import QCoreApplication
    from core.pe import matchblock
    from qt.pe.photo import File
except ImportError as error:
    print(f"dupeGuru is not installed: {error}", file=sys.stderr)
    sys.exit(3)

PICTURE_SUFFIXES = {".jpg", ".jpeg", ".png", ".bmp", ".gif", ".webp"}


def main():
    logging.disable(logging.WARNING)  # its digest cache is not set up here; it warns and goes on
    app = QCoreApplication(sys.argv[:1])  # image-format plug-ins load through the application
    folder = Path(sys.argv[1])
    pictures = [File(p) for p in sorted(folder.iterdir()) if p.suffix.lower() in PICTURE_SUFFIXES]
    for picture in pictures:
        picture.is_ref = False  # set by dupeGuru's folder scan, which is not used here
    with tempfile.TemporaryDirectory() as cache_dir:
        cache = os.path.join(cache_dir, "cached_pictures.db")
        start = time.monotonic()
        matches = matchblock.getmatches(pictures, cache, threshold=95)
        elapsed = time.monotonic() - start
    print(f"{elapsed:.3f} {len(pictures)} {len(matches)}")
    for match in matches:
        print(match.first.path.name, match.second.path.name)
    del app


if __name__ == "__main__":
    main()
