"""Runs a make target of a checkout as somebody would on a machine of their own: with
nothing of the make, compiler or flags that run the tests (a CI leg's sanitizer flags
must not reach the game being installed), and with the network unreachable. npm's
registry and every proxy point at a local port that refuses connections, held closed
while the commands run, so that any download fails at once instead of going out."""

import os
import socket
import subprocess

from harness import expect

# What the make running the tests hands down, and what would change the compiler or its flags.
INHERITED = ["MAKEFLAGS", "MFLAGS", "MAKELEVEL", "MAKEOVERRIDES", "CXX", "CC", "CXXFLAGS",
             "CPPFLAGS", "LDFLAGS", "CMAKE_FLAGS", "DESTDIR", "SOURCE_DATE_EPOCH"]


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
        """make -C source ARGUMENTS...; it must succeed. Gives its output."""
        result = subprocess.run(["make", "-C", source, *arguments], capture_output=True,
                                text=True, env=dict(self.env, **(env or {})))
        expect(result.returncode == 0, "make %s failed:\n%s%s"
               % (" ".join(arguments), result.stdout[-4000:], result.stderr[-4000:]))
        return result.stdout
