"""Runs a make target of a checkout as somebody would on a machine of their own: with
nothing of the make, compiler or flags that run the tests (a CI leg's sanitizer flags
must not reach the game being installed), and with the network unreachable. npm's
registry and every proxy point at a local port that refuses connections, held closed
while the commands run, so that any download fails at once instead of going out."""

import os
import signal
import socket
import subprocess
import sys

from harness import expect

# What the make running the tests hands down, and what would change the compiler or its flags.
INHERITED = ["MAKEFLAGS", "MFLAGS", "MAKELEVEL", "MAKEOVERRIDES", "CXX", "CC", "CXXFLAGS",
             "CPPFLAGS", "LDFLAGS", "CMAKE_FLAGS", "DESTDIR", "SOURCE_DATE_EPOCH"]


def clean_up_when_stopped():
    """Lets a run stopped by SIGTERM (a stopped test run, a time-out) leave through its
    finally blocks, which remove its scratch folder: builds are long enough to be stopped."""
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))


class Offline:
    """A context in which run() makes with the network unreachable."""

    def __enter__(self):
        # Bound but never listening: a connection to it is refused, and no other
        # program can take the port meanwhile.
        self.closed = socket.socket()
        self.closed.bind(("127.0.0.1", 0))
        unreachable = "http://127.0.0.1:%d" % self.closed.getsockname()[1]
        self.env = {name: value for name, value in os.environ.items() if name not in INHERITED}
        self.env.update({"npm_config_registry": unreachable, "http_proxy": unreachable,
                         "https_proxy": unreachable, "HTTP_PROXY": unreachable,
                         "HTTPS_PROXY": unreachable, "no_proxy": "", "NO_PROXY": ""})
        return self

    def __exit__(self, *exc):
        self.closed.close()

    def make(self, source, *arguments, env=None):
        """make -C source ARGUMENTS...; it must succeed. Gives its output. Run in a process
        group of its own, so that a test stopped meanwhile ends every compiler of it before
        its scratch folder goes."""
        process = subprocess.Popen(["make", "-C", source, *arguments], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True, start_new_session=True,
                                   env=dict(self.env, **(env or {})))
        try:
            out, err = process.communicate()
        except BaseException:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            raise
        expect(process.returncode == 0, "make %s failed:\n%s%s"
               % (" ".join(arguments), out[-4000:], err[-4000:]))
        return out
