#!/usr/bin/python3
"""Audits the three pages of the page folder (build/web/site, built with the
web preset) with the pinned page auditor (web/audit, installed from its lock
file into build/audit) in headless Chromium, in its default run, which
emulates a phone, and fails when a page scores below what it must:

  accessibility, best practices and SEO 1.00, performance 0.90

Performance is timed, so on a busy machine a page low in performance alone
is audited again, up to five runs, and judged by its best run.

  scripts/audit-pages.py [SITE]
"""

import http.server
import functools
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
PAGES = ("index.html", "gomoku.html", "gomoku-text.html")
LEAST = {"performance": 0.90, "accessibility": 1.0, "best-practices": 1.0, "seo": 1.0}
RUNS = 5


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def installed_auditor():
    """The auditor of the lock file, installed again when the lock changed."""
    source = os.path.join(ROOT, "web", "audit")
    target = os.path.join(ROOT, "build", "audit")
    binary = os.path.join(target, "node_modules", ".bin", "lighthouse")
    with open(os.path.join(source, "package-lock.json"), "rb") as lock:
        wanted = lock.read()
    try:
        with open(os.path.join(target, "package-lock.json"), "rb") as lock:
            current = lock.read()
    except OSError:
        current = None
    if current != wanted or not os.path.exists(binary):
        os.makedirs(target, exist_ok=True)
        for name in ("package.json", "package-lock.json"):
            shutil.copyfile(os.path.join(source, name), os.path.join(target, name))
        subprocess.run(["npm", "ci", "--ignore-scripts", "--no-audit", "--no-fund", "--loglevel=error"],
                       cwd=target, check=True)
    return binary


def chromium():
    return os.environ.get("CHROMIUM") or shutil.which("chromium") or "/usr/bin/chromium"


def audit(auditor, url, work):
    profile = tempfile.mkdtemp(dir=work)
    flags = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    report = os.path.join(work, "report.json")
    subprocess.run([auditor, url, "--quiet", "--output=json", f"--output-path={report}",
                    "--chrome-flags=" + " ".join(flags)],
                   check=True, env=dict(os.environ, CHROME_PATH=chromium()))
    with open(report) as result:
        data = json.load(result)
    failed = [audit["title"] for audit in data["audits"].values()
              if audit.get("score") is not None and audit["score"] < 1 and audit.get("scoreDisplayMode") == "binary"]
    return {name: category["score"] for name, category in data["categories"].items()}, failed


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "web", "site")
    auditor = installed_auditor()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    passed = True
    try:
        with tempfile.TemporaryDirectory() as work:
            for page in PAGES:
                for run in range(1, RUNS + 1):
                    scores, failed = audit(auditor, f"http://127.0.0.1:{server.server_address[1]}/{page}", work)
                    print(page + ": " + ", ".join(f"{name} {scores[name]:.2f}" for name in LEAST)
                          + (f" (run {run})" if run > 1 else ""))
                    low = [name for name, least in LEAST.items() if scores[name] is None or scores[name] < least]
                    if low != ["performance"]:
                        break
                if low:
                    passed = False
                    print(f"  below what it must: {', '.join(low)}; failed audits: {'; '.join(failed) or 'none'}")
    finally:
        server.shutdown()
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
