#!/usr/bin/env python3
"""Makes the game's sounds and music in assets/ from plain arithmetic.

Run from anywhere: python3 scripts/make-sounds.py. The output is the same on
every run (fixed seeds), so the committed files can be checked against it.
Only the Python standard library is used, plus oggenc (Debian's vorbis-tools)
to pack the music as Ogg Vorbis; it is needed only to make the files.
"""
import math
import random
import struct
import subprocess
import tempfile
import wave
from pathlib import Path


RATE = 22050
ASSETS = Path(__file__).resolve().parent.parent / "assets"
OUT = ASSETS / "sounds"


def write(name, samples, peak_level=0.89, folder=None):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = peak_level / peak
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(str((folder or OUT) / (name + ".wav")), "wb") as f:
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



def tone(seconds, partials, attack, decay):
    """A struck note: sine partials (hz, gain, extra decay rate) under a quick
    attack and an exponential fall."""
    n = int(seconds * RATE)
    steps = [(2 * math.pi * hz / RATE, gain, rate) for hz, gain, rate in partials]
    out = []
    for i in range(n):
        t = i / RATE
        s = sum(gain * math.sin(step * i) * math.exp(-t * rate) for step, gain, rate in steps)
        out.append(s * min(1.0, t / attack) * math.exp(-t * decay) * envelope(i, n, 0.0, 0.02))
    return out


def click():
    """A soft tap for every button."""
    rng = random.Random(41)
    body = tone(0.05, [(1500, 1.0, 0), (2900, 0.3, 40)], 0.001, 80)
    return [s + rng.uniform(-0.2, 0.2) * min(1.0, i / 20) * math.exp(-i / (RATE * 0.003)) for i, s in enumerate(body)]


def coin():
    """Two bright bell notes, the second a fourth higher."""
    out = [0.0] * int(0.5 * RATE)
    for start, hz in ((0.0, 988), (0.07, 1319)):
        note = tone(0.5 - start, [(hz, 1.0, 0), (hz * 2.76, 0.25, 12)], 0.002, 7)
        for i, s in enumerate(note):
            out[int(start * RATE) + i] += s
    return out


def unlock():
    """A rising major arpeggio that rings out."""
    out = [0.0] * int(0.9 * RATE)
    for k, hz in enumerate((523, 659, 784, 1047)):
        start = int(k * 0.08 * RATE)
        for i, s in enumerate(tone(0.9 - k * 0.08, [(hz, 1.0, 0), (hz * 2, 0.3, 6)], 0.003, 4 if k == 3 else 8)):
            out[start + i] += s
    return out


def denied():
    """Two low, muffled notes stepping down."""
    out = [0.0] * int(0.36 * RATE)
    for start, hz in ((0.0, 330), (0.14, 262)):
        note = tone(0.2, [(hz, 1.0, 0), (hz * 3, 0.25, 20)], 0.004, 14)
        for i, s in enumerate(note):
            out[int(start * RATE) + i] += s
    return low_pass(out, 1500)


def panel_open():
    """A short airy rise: noise brightening under a soft tone."""
    rng = random.Random(43)
    n = int(0.22 * RATE)
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    out, y = [], 0.0
    for i, s in enumerate(noise):
        k = i / n
        y += (1.0 - math.exp(-2 * math.pi * (400 + 3000 * k) / RATE)) * (s - y)
        out.append((0.6 * y + 0.25 * math.sin(2 * math.pi * (600 + 300 * k) * i / RATE)) * math.sin(math.pi * k) ** 2)
    return out


MAJOR = (0, 2, 4, 5, 7, 9, 11)
MINOR = (0, 2, 3, 5, 7, 8, 10)
RHYTHMS = ("x.x.x.x.", "x..xx.x.", "x.x.xx..", "x...x.x.", "xx.x.x..", "x.xxx...", "x.x.x...")


def hz_of(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


class Song:
    """One loop of music, written into a ring so that every note's tail runs
    on into the loop's start: the end joins the start without a seam."""

    def __init__(self, bpm, key, scale, bars):
        self.beat = RATE * 60 // bpm
        self.key, self.scale = key, scale
        self.n = bars * 4 * self.beat
        self.mix = [0.0] * self.n
        self.lead = [0.0] * self.n

    def pitch(self, step, octave=0):
        """The midi note `step` scale steps above the key."""
        return self.key + 12 * (octave + step // 7) + self.scale[step % 7]

    def put(self, ring, start, samples, gain):
        n = self.n
        for i, s in enumerate(samples):
            ring[(start + i) % n] += s * gain


def pluck(hz, seconds):
    return tone(seconds, [(hz, 1.0, 0), (hz * 2, 0.45, 5), (hz * 3, 0.2, 9), (hz * 4, 0.1, 14)], 0.004, 2.5)


def bell(hz, seconds):
    return tone(seconds, [(hz, 1.0, 0), (hz * 2.76, 0.3, 5), (hz * 5.4, 0.1, 10)], 0.002, 1.6)


def pad(hzs, seconds):
    """A soft held chord: slightly detuned sines that swell in and out."""
    n = int(seconds * RATE)
    steps = [2 * math.pi * hz * d / RATE for hz in hzs for d in (1.0, 1.004)]
    return [sum(math.sin(step * i) for step in steps) * envelope(i, n, 0.35, 0.45) for i in range(n)]


def bass(hz, seconds):
    return tone(seconds, [(hz, 1.0, 0), (hz * 2, 0.25, 6)], 0.006, 2.0)


def kick():
    n = int(0.25 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * (45 + 75 * math.exp(-t * 30)) / RATE
        out.append(math.sin(phase) * math.exp(-t * 18))
    return out


def hat(rng, seconds=0.05, bright=0.9):
    n = int(seconds * RATE)
    noise = [rng.uniform(-1, 1) for _ in range(n + 1)]
    return [(noise[i + 1] - bright * noise[i]) * math.exp(-i / (RATE * seconds * 0.25)) for i in range(n)]


def phrase(song, rng, chords, end_on_tonic):
    """Four bars of melody as (bar, eighth, length in eighths, scale step)."""
    notes, step = [], rng.choice((4, 7))
    for bar in range(4):
        pattern = "x.x.x..." if bar == 3 else rng.choice(RHYTHMS)
        onsets = [k for k, c in enumerate(pattern) if c == "x"]
        chord = [chords[bar] + d for d in (0, 2, 4)]
        for j, k in enumerate(onsets):
            length = (onsets[j + 1] if j + 1 < len(onsets) else 8) - k
            step = max(0, min(11, step + rng.choice((-2, -1, -1, 0, 1, 1, 2))))
            if k in (0, 4):
                step = min((t + 7 * o for t in chord for o in (0, 1)), key=lambda c: abs(c - step))
            if end_on_tonic and bar == 3 and j == len(onsets) - 1:
                step = 7 if step > 3 else 0
            notes.append((bar, k, length, step))
    return notes


def write_melody(song, notes, first_bar, voice):
    eighth = song.beat // 2
    for bar, k, length, step in notes:
        start = ((first_bar + bar) * 8 + k) * eighth
        song.put(song.lead, start, voice(hz_of(song.pitch(step, 1)), length * eighth / RATE + 0.4), 0.5)


def write_chords(song, progression, style):
    bar = 4 * song.beat
    for b in range(song.n // bar):
        degree = progression[b % len(progression)]
        tones = [hz_of(song.pitch(degree + d, -1)) for d in (0, 2, 4)]
        song.put(song.mix, b * bar, pad(tones, bar / RATE + 0.3), 0.09)
        root = hz_of(song.pitch(degree, -2))
        for beat in (0, 2) if style != "waltz" else (0,):
            song.put(song.mix, b * bar + beat * song.beat, bass(root, 2 * song.beat / RATE), 0.45)
        if style == "arpeggio":
            for k in range(8):
                hz = hz_of(song.pitch(degree + (0, 2, 4, 7, 4, 2, 4, 7)[k], 0))
                song.put(song.mix, b * bar + k * song.beat // 2, pluck(hz, 0.5), 0.12)


def write_drums(song, rng, style):
    eighth = song.beat // 2
    for k in range(song.n // eighth):
        at, beat = k * eighth, k // 2 % 4
        if style == "none":
            continue
        if k % 2 == 0 and (beat in (0, 2) if style != "bouncy" else beat in (0, 1, 2, 3)):
            song.put(song.mix, at, kick(), 0.55 if beat in (0, 2) else 0.3)
        if style == "shaker":
            song.put(song.mix, at, hat(rng, 0.08, 0.5), 0.12 if k % 2 else 0.06)
        elif k % 2 == 1:
            song.put(song.mix, at, hat(rng), 0.1)
        if style == "bouncy" and k % 4 == 2:
            song.put(song.mix, at, hat(rng, 0.12, 0.3), 0.14)


def echo(ring, delay, feedback, taps=3):
    n = len(ring)
    return [s + sum(feedback ** t * ring[(i - t * delay) % n] for t in range(1, taps + 1)) for i, s in enumerate(ring)]


def ring_low_pass(ring, cutoff):
    """A one-pole low-pass run twice round the loop, so its state at the
    start is the one the end leaves behind."""
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    y = 0.0
    for s in ring:
        y += a * (s - y)
    out = []
    for s in ring:
        y += a * (s - y)
        out.append(y)
    return out


def song(bpm, key, scale, verse, chorus, voice, chords, drums, seed):
    """Sixteen bars: a phrase, its echo, a second phrase, the first to close."""
    music = Song(bpm, key, scale, 16)
    rng = random.Random(seed)
    first = phrase(music, rng, verse, False)
    answer = first[:-3] + phrase(music, rng, verse, True)[-3:]
    second = phrase(music, rng, chorus, False)
    last = [n for n in first if n[0] < 3] + [n for n in answer if n[0] == 3]
    for bar, notes in ((0, first), (4, answer), (8, second), (12, last)):
        write_melody(music, notes, bar, voice)
    write_chords(music, verse + verse + chorus + verse, chords)
    write_drums(music, rng, drums)
    lead = echo(music.lead, 3 * music.beat // 4, 0.3)
    mixed = ring_low_pass([a + b for a, b in zip(music.mix, lead)], 5000)
    edge = int(0.004 * RATE)
    for i in range(edge):
        mixed[i] *= i / edge
        mixed[-1 - i] *= i / edge
    return mixed


SONGS = {
    "home": dict(bpm=90, key=60, scale=MAJOR, verse=[0, 5, 3, 4], chorus=[3, 4, 2, 5], voice=pluck,
                 chords="pad", drums="soft", seed=1),
    "select": dict(bpm=105, key=67, scale=MAJOR, verse=[0, 3, 5, 4], chorus=[3, 0, 3, 4], voice=pluck,
                   chords="pad", drums="bouncy", seed=2),
    "town": dict(bpm=100, key=65, scale=MAJOR, verse=[0, 4, 5, 3], chorus=[1, 4, 0, 5], voice=pluck,
                 chords="pad", drums="shaker", seed=3),
    "lakeside": dict(bpm=84, key=62, scale=MAJOR, verse=[0, 3, 1, 4], chorus=[5, 3, 0, 4], voice=bell,
                     chords="arpeggio", drums="none", seed=4),
    "snow_valley": dict(bpm=70, key=57, scale=MINOR, verse=[0, 5, 2, 6], chorus=[3, 0, 5, 4], voice=bell,
                        chords="arpeggio", drums="none", seed=5),
    "scene6": dict(bpm=126, key=58, scale=MAJOR, verse=[0, 5, 1, 4], chorus=[3, 4, 0, 0], voice=pluck,
                   chords="pad", drums="bouncy", seed=6),
}


def write_music():
    folder = ASSETS / "music"
    folder.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        for serial, (name, settings) in enumerate(SONGS.items(), start=1):
            write(name, song(**settings), 0.7, Path(scratch))
            subprocess.run(["oggenc", "-Q", "-q", "1", "--serial", str(serial), "-o",
                            str(folder / (name + ".ogg")), str(Path(scratch) / (name + ".wav"))], check=True)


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
    for name, make in (("click", click), ("coin", coin), ("unlock", unlock), ("denied", denied),
                       ("panel_open", panel_open)):
        write("ui_" + name, make(), 0.6)
    write_music()


if __name__ == "__main__":
    main()
