#!/usr/bin/env python3
"""Makes the game's sound effects in assets/sounds from plain arithmetic.

Run from anywhere: python3 scripts/make-sounds.py. The output is the same on
every run (fixed seeds), so the committed files can be checked against it.
Only the Python standard library is used.
"""
import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "assets" / "sounds"


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.89 / peak
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(str(OUT / (name + ".wav")), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(frames)


def envelope(i, n, attack, release):
    t = i / RATE
    rest = (n - i) / RATE
    return min(1.0, t / attack if attack > 0 else 1.0, rest / release if release > 0 else 1.0)


def low_pass(samples, cutoff):
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for s in samples:
        y += a * (s - y)
        out.append(y)
    return out


def step(seed, cutoff, seconds=0.12):
    """A paw on soft ground: a short thump of filtered noise."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    body = low_pass(low_pass(noise, cutoff), cutoff)
    return [s * math.exp(-i / (RATE * 0.025)) * envelope(i, n, 0.002, 0.02) for i, s in enumerate(body)]


def bark(seed, start_hz, end_hz, seconds):
    """A bark: a rough voice whose pitch falls, with breath noise."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        hz = start_hz + (end_hz - start_hz) * t
        phase += 2 * math.pi * hz / RATE
        voice = sum(math.sin(phase * k) / k for k in range(1, 7))
        out.append((voice + rng.uniform(-0.6, 0.6)) * envelope(i, n, 0.008, seconds * 0.6))
    return low_pass(out, 2500)


def yelp(seconds=0.35):
    """A short high cry that rises then falls."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        hz = 700 + 600 * math.sin(math.pi * t)
        phase += 2 * math.pi * hz / RATE
        out.append((math.sin(phase) + 0.3 * math.sin(2 * phase)) * envelope(i, n, 0.01, 0.12))
    return out


def snore(seconds=1.4):
    """One slow breath in and out through the nose."""
    rng = random.Random(7)
    n = int(seconds * RATE)
    noise = low_pass([rng.uniform(-1, 1) for _ in range(n)], 300)
    out = []
    for i, s in enumerate(noise):
        t = i / n
        hum = 0.4 * math.sin(2 * math.pi * 55 * i / RATE)
        out.append((s * 3 + hum) * math.sin(math.pi * t) ** 2)
    return out


def splash(seconds=0.5):
    """Water thrown up: bright noise that dies away."""
    rng = random.Random(11)
    n = int(seconds * RATE)
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    bright = [noise[i] - 0.8 * noise[i - 1] if i else noise[0] for i in range(n)]
    return [s * math.exp(-i / (RATE * 0.12)) * envelope(i, n, 0.005, 0.1) for i, s in enumerate(bright)]


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for k, cutoff in enumerate((380, 450, 520, 600), start=1):
        write("step%d" % k, step(100 + k, cutoff))
    write("bark1", bark(1, 520, 330, 0.22))
    write("bark2", bark(2, 610, 380, 0.18))
    write("yelp", yelp())
    write("snore", snore())
    write("splash", splash())


if __name__ == "__main__":
    main()
