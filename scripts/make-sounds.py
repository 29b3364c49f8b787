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


def seamless(samples, overlap):
    """A loop whose end runs into its start: the last `overlap` samples are
    faded over the first ones and cut off."""
    n = len(samples) - overlap
    out = samples[:n]
    for i in range(overlap):
        w = i / overlap
        out[i] = samples[i] * w + samples[n + i] * (1 - w)
    return out


def birdsong(seconds=6.0):
    """Songbirds far off: quick rising and falling chirps in little phrases."""
    rng = random.Random(21)
    n = int(seconds * RATE)
    out = [0.0] * n
    t = 0.2
    while t < seconds - 0.6:
        base = rng.uniform(2600, 4200)
        for _ in range(rng.randint(2, 5)):
            length = rng.uniform(0.05, 0.11)
            start, count = int(t * RATE), int(length * RATE)
            sweep = rng.uniform(-1500, 1500)
            phase = 0.0
            for i in range(count):
                k = i / count
                phase += 2 * math.pi * (base + sweep * k) / RATE
                out[start + i] += math.sin(phase) * math.sin(math.pi * k) ** 2 * 0.5
            t += length + rng.uniform(0.03, 0.08)
        t += rng.uniform(0.3, 0.9)
    return out


def crickets(seconds=4.0):
    """Crickets in the grass: bursts of high pulses, two insects out of step."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for hz, rate, offset in ((4700, 2.5, 0.0), (4300, 3.0, 0.17)):
            chirp = (t * rate + offset) % 1.0
            if chirp < 0.35:
                pulse = (chirp / 0.35 * 4) % 1.0
                s += math.sin(2 * math.pi * hz * t) * math.sin(math.pi * pulse) ** 2 * 0.5
        out.append(s)
    return out


def water(seconds=5.0):
    """Water lapping at a shore: soft noise that swells and falls."""
    rng = random.Random(31)
    overlap = int(0.5 * RATE)
    n = int(seconds * RATE) + overlap
    noise = low_pass(low_pass([rng.uniform(-1, 1) for _ in range(n)], 900), 1400)
    swell = [0.55 + 0.45 * math.sin(2 * math.pi * i / RATE / 1.25) ** 2 for i in range(n)]
    return seamless([s * w for s, w in zip(noise, swell)], overlap)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for k, cutoff in enumerate((380, 450, 520, 600), start=1):
        write("step%d" % k, step(100 + k, cutoff))
    write("bark1", bark(1, 520, 330, 0.22))
    write("bark2", bark(2, 610, 380, 0.18))
    write("yelp", yelp())
    write("snore", snore())
    write("splash", splash())
    write("ambient_birds", birdsong())
    write("ambient_crickets", crickets())
    write("ambient_water", water())


if __name__ == "__main__":
    main()
