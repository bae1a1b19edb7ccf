#!/usr/bin/env python3
"""Replica quality of an online race: N headless game processes race through skarnival-server (or
through a UDP relay in front of it that adds one-way delay, jitter and loss), each writing where every car
was at each server time. For every replica sample, the distance to where its owner's car was at that
server time (interpolated between the owner's own samples) is the replica's error.

    bench/replica_error.py BUILD_DIR [--players 4] [--track RaceTrackRace] [--seconds 40]
                           [--delay-ms 0] [--jitter-ms 0] [--loss 0]
"""
import argparse, bisect, math, os, random, re, select, socket, subprocess, sys, tempfile, threading, time


def relay(listen, server, delay, jitter, loss, stop):
    """One UDP port in front of the server; each client gets its own upstream socket."""
    upstream = {}  # client address -> socket towards the server
    queue = []     # (due time, socket, payload, destination)
    lock = threading.Lock()

    def push(sock, data, dest):
        if random.random() < loss:
            return
        due = time.monotonic() + max(0.0, delay + random.uniform(-jitter, jitter))
        with lock:
            queue.append((due, sock, data, dest))

    while not stop.is_set():
        socks = [listen] + list(upstream.values())
        ready, _, _ = select.select(socks, [], [], 0.001)
        for s in ready:
            data, source = s.recvfrom(65536)
            if s is listen:
                if source not in upstream:
                    u = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                    u.bind(("127.0.0.1", 0))
                    upstream[source] = u
                push(upstream[source], data, server)
            else:
                client = next(c for c, u in upstream.items() if u is s)
                push(listen, data, client)
        now = time.monotonic()
        with lock:
            due = [q for q in queue if q[0] <= now]
            queue[:] = [q for q in queue if q[0] > now]
        for _, sock, data, dest in due:
            sock.sendto(data, dest)


def load(path):
    own, replicas = {}, []
    with open(path) as f:
        for line in f:
            kind, actor, t, x, y, z = line.split()
            sample = (float(t), (float(x), float(y), float(z)))
            if kind == "own":
                own.setdefault(int(actor), []).append(sample)
            else:
                replicas.append((int(actor),) + sample)
    return own, replicas


def position_at(track, t):
    times = [s[0] for s in track]
    i = bisect.bisect_left(times, t)
    if i == 0 or i == len(track):
        return None
    (t0, p0), (t1, p1) = track[i - 1], track[i]
    a = (t - t0) / (t1 - t0) if t1 > t0 else 0
    return tuple(p0[k] + (p1[k] - p0[k]) * a for k in range(3))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--players", type=int, default=4)
    parser.add_argument("--track", default="RaceTrackRace")
    parser.add_argument("--seconds", type=int, default=40)
    parser.add_argument("--delay-ms", type=float, default=0)
    parser.add_argument("--jitter-ms", type=float, default=0)
    parser.add_argument("--loss", type=float, default=0)
    args = parser.parse_args()
    game = os.path.join(args.build, "apps/skarnival/skarnival")
    server = subprocess.Popen([os.path.join(args.build, "apps/skarnival-server/skarnival-server"), "--bind",
                               "127.0.0.1", "--port", "0", "--log-level", "error"], stdout=subprocess.PIPE, text=True)
    port = int(re.search(r":(\d+)", server.stdout.readline()).group(1))
    stop = threading.Event()
    address = "127.0.0.1:%d" % port
    if args.delay_ms or args.jitter_ms or args.loss:
        listen = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        listen.bind(("127.0.0.1", 0))
        threading.Thread(target=relay, daemon=True,
                         args=(listen, ("127.0.0.1", port), args.delay_ms / 1000, args.jitter_ms / 1000,
                               args.loss, stop)).start()
        address = "127.0.0.1:%d" % listen.getsockname()[1]
    folder = tempfile.mkdtemp(prefix="replica-error-")
    games = []
    for i in range(args.players):
        words = [game, "--headless", "--online", "--server", address, "--room", "bench", "--autoplay",
                 "--max-seconds", str(args.seconds), "--data-dir", os.path.join(folder, "p%d" % i),
                 "--trace", os.path.join(folder, "p%d.trace" % i)]
        if i == 0:
            words += ["--master", "--players", str(args.players), "--race", args.track]
        games.append(subprocess.Popen(words, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    codes = [g.wait() for g in games]
    stop.set()
    server.terminate()
    if any(codes):
        sys.exit("a game failed: %s (logs in %s)" % (codes, folder))
    traces = [load(os.path.join(folder, "p%d.trace" % i)) for i in range(args.players)]
    owners = {}
    for own, _ in traces:
        owners.update(own)
    errors = []
    for _, replicas in traces:
        for actor, t, p in replicas:
            truth = position_at(owners.get(actor, []), t)
            if truth:
                errors.append(math.dist(p, truth))
    errors.sort()
    if not errors:
        sys.exit("no replica samples")
    print("players %d, delay %g ms, jitter %g ms, loss %g: %d samples, mean %.3f m, p95 %.3f m, worst %.3f m"
          % (args.players, args.delay_ms, args.jitter_ms, args.loss, len(errors), sum(errors) / len(errors),
             errors[int(0.95 * (len(errors) - 1))], errors[-1]))


if __name__ == "__main__":
    main()
