#!/usr/bin/env python3
"""Page latency of the LAN book server while it is being stalled.

Starts `quirn-cli serve` on loopback, opens slowloris connections (a header line every few
seconds, never finishing the request, reconnecting when the server drops them) and slow
downloads (a large file read a few kilobytes at a time), then times plain page requests.

usage: bench/wifi_stall.py [BUILD_DIR] [--slowloris N] [--downloads N] [--requests N]
"""
import argparse
import os
import re
import signal
import socket
import statistics
import subprocess
import tempfile
import threading
import time


def open_connection(port):
    connection = socket.create_connection(("127.0.0.1", port), timeout=5)
    connection.setblocking(False)
    return connection


def slowloris(port, count, stop):
    """Keeps count connections trickling headers."""
    connections = []
    while not stop.is_set():
        while len(connections) < count:
            try:
                connection = open_connection(port)
                connection.send(b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n")
                connections.append(connection)
            except OSError:
                break
        alive = []
        for connection in connections:
            try:
                connection.send(b"X-Wait: 1\r\n")
                alive.append(connection)
            except OSError:
                connection.close()
        connections = alive
        stop.wait(3)
    for connection in connections:
        connection.close()


def slow_downloads(port, count, stop):
    """Keeps count downloads of the big file going at a few kilobytes a second each."""
    connections = []
    while not stop.is_set():
        while len(connections) < count:
            try:
                connection = open_connection(port)
                connection.send(b"GET /big.pdf HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
                connections.append(connection)
            except OSError:
                break
        alive = []
        for connection in connections:
            try:
                if connection.recv(4096) == b"":
                    connection.close()
                    continue
            except BlockingIOError:
                pass
            except OSError:
                connection.close()
                continue
            alive.append(connection)
        connections = alive
        stop.wait(1)
    for connection in connections:
        connection.close()


def page_latency(port):
    started = time.monotonic()
    with socket.create_connection(("127.0.0.1", port), timeout=30) as connection:
        connection.sendall(b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
        answer = b""
        while chunk := connection.recv(65536):
            answer += chunk
    if not answer.startswith(b"HTTP/1.1 200"):
        raise RuntimeError("page answered: %r" % answer[:40])
    return time.monotonic() - started


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--slowloris", type=int, default=50)
    parser.add_argument("--downloads", type=int, default=200)
    parser.add_argument("--requests", type=int, default=20)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "big.pdf"), "wb") as big:
            big.truncate(1024 * 1024 * 1024)  # sparse
        for chapter in range(1, 31):
            with open(os.path.join(folder, "书名%d.txt" % chapter), "w", encoding="utf-8") as text:
                text.write("第%d章\n" % chapter)
        environment = dict(os.environ, QUIRN_INI=os.path.join(folder, "none.ini"))
        server = subprocess.Popen(
            [os.path.join(args.build, "src", "quirn-cli"), "serve", folder, "--port", "0", "--bind", "127.0.0.1"],
            stdout=subprocess.PIPE, env=environment, text=True)
        try:
            port = int(re.search(r":(\d+)$", server.stdout.readline().strip()).group(1))
            stop = threading.Event()
            load = [threading.Thread(target=slowloris, args=(port, args.slowloris, stop)),
                    threading.Thread(target=slow_downloads, args=(port, args.downloads, stop))]
            for thread in load:
                thread.start()
            time.sleep(5)  # let every stalling connection open and settle
            latencies = []
            for _ in range(args.requests):
                latencies.append(page_latency(port))
                time.sleep(0.5)
            stop.set()
            for thread in load:
                thread.join()
            print("page latency with %d slowloris connections and %d slow downloads open, %d requests:"
                  % (args.slowloris, args.downloads, args.requests))
            print("  min %.1f ms, median %.1f ms, max %.1f ms"
                  % (min(latencies) * 1000, statistics.median(latencies) * 1000, max(latencies) * 1000))
        finally:
            server.send_signal(signal.SIGTERM)
            server.wait(timeout=30)


if __name__ == "__main__":
    main()
