#!/usr/bin/env python3
"""Synthesises the game's sound effects into content/sounds/.

Standard library only. Every clip is mono, 16-bit, 22050 Hz and built from a
fixed random seed, so running the tool again gives the same files.

    python3 tools/gen_sounds.py [--out DIR] [--list]
"""
import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
TAU = 2.0 * math.pi


# --- building blocks --------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(dst, src, at=0.0, gain=1.0):
    """Adds src into dst starting at `at` seconds, growing dst as needed."""
    start = int(at * RATE)
    end = start + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def env_exp(samples, tau, attack=0.0):
    """Exponential decay with time constant tau (s) after a linear attack."""
    out = []
    a = max(1, int(attack * RATE))
    for i, v in enumerate(samples):
        t = i / RATE
        g = math.exp(-max(0.0, t - attack) / tau)
        if i < a and attack > 0:
            g *= i / a
        out.append(v * g)
    return out


def tone(freq, seconds, tau, phase=0.0, sweep_to=None, attack=0.002):
    """A decaying sine; with sweep_to the pitch glides exponentially."""
    n = int(seconds * RATE)
    out = []
    ph = phase
    for i in range(n):
        t = i / RATE
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** (t / seconds)
        ph += TAU * f / RATE
        g = math.exp(-t / tau)
        if t < attack:
            g *= t / attack
        out.append(math.sin(ph) * g)
    return out


class Biquad:
    """Second-order filter from the usual audio cookbook formulas."""

    def __init__(self, kind, freq, q=0.707):
        w = TAU * min(freq, RATE * 0.45) / RATE
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2.0 * q)
        if kind == "lowpass":
            b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
        elif kind == "highpass":
            b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
        elif kind == "bandpass":  # constant 0 dB peak gain
            b = [alpha, 0.0, -alpha]
        else:
            raise ValueError(kind)
        a0 = 1 + alpha
        self.b = [x / a0 for x in b]
        self.a = [-2 * cw / a0, (1 - alpha) / a0]
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def run(self, samples):
        b0, b1, b2 = self.b
        a1, a2 = self.a
        x1, x2, y1, y2 = self.x1, self.x2, self.y1, self.y2
        out = []
        for x in samples:
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out.append(y)
        self.x1, self.x2, self.y1, self.y2 = x1, x2, y1, y2
        return out


def filt(samples, kind, freq, q=0.707):
    return Biquad(kind, freq, q).run(samples)


def fade_out(samples, seconds=0.01):
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[len(samples) - n + i] *= 1.0 - (i + 1) / n
    return samples


def normalise(samples, peak=0.85):
    m = max(1e-9, max(abs(v) for v in samples))
    return [v * peak / m for v in samples]


def soft_clip(samples, drive=1.5):
    k = math.tanh(drive)
    return [math.tanh(v * drive) / k for v in samples]


# --- the clips ----------------------------------------------------------------

def pistol_shot(rng):
    # Crack: bright noise with a very fast decay; body: a low thump whose
    # pitch drops; tail: darker noise fading like a small room.
    out = silence(0.42)
    crack = env_exp(filt(noise(0.06, rng), "highpass", 1800), 0.008)
    body = env_exp(filt(noise(0.25, rng), "lowpass", 2200), 0.035, attack=0.001)
    thump = tone(170, 0.18, 0.05, sweep_to=55)
    tail = env_exp(filt(filt(noise(0.42, rng), "lowpass", 900), "highpass", 120), 0.11)
    mix(out, crack, 0, 0.9)
    mix(out, body, 0.001, 1.0)
    mix(out, thump, 0, 0.9)
    mix(out, tail, 0.01, 0.35)
    return fade_out(soft_clip(normalise(out), 2.0))


def pickup_click(rng):
    # Slide pulled back and let go: two metallic clicks, each a tick of
    # noise with short high resonances, the second one heavier.
    out = silence(0.3)

    def click(level, freqs):
        c = env_exp(filt(noise(0.03, rng), "highpass", 3000), 0.003)
        for f, tau in freqs:
            c = mix(c, tone(f, 0.08, tau, phase=rng.random() * TAU, attack=0.0005), 0, 0.35)
        return [v * level for v in c]

    mix(out, click(0.7, [(3150, 0.012), (4720, 0.008)]), 0.0)
    mix(out, click(1.0, [(2380, 0.02), (3890, 0.012), (1310, 0.03)]), 0.11)
    mix(out, env_exp(filt(noise(0.08, rng), "bandpass", 700, 1.2), 0.015), 0.112, 0.5)
    return fade_out(normalise(out, 0.8))


def footstep(rng, pitch, scuff_freq, length):
    # Heel thud plus a soft scuff of the sole on the floor.
    out = silence(length)
    mix(out, tone(pitch, 0.12, 0.03, sweep_to=pitch * 0.7, attack=0.003), 0, 0.9)
    scuff = env_exp(filt(filt(noise(length, rng), "lowpass", scuff_freq), "highpass", 150), 0.025, attack=0.004)
    mix(out, scuff, 0.005, 0.7)
    mix(out, env_exp(filt(noise(0.05, rng), "bandpass", scuff_freq * 1.8, 2.0), 0.01), 0.035, 0.25)
    return fade_out(normalise(out, 0.7))


def footstep_a(rng):
    return footstep(rng, 88, 1400, 0.16)


def footstep_b(rng):
    return footstep(rng, 104, 1750, 0.18)


def bell(freq, seconds, tau):
    # Inharmonic partials make a bell rather than an organ.
    out = silence(seconds)
    for ratio, level, t in [(1.0, 1.0, 1.0), (2.0, 0.5, 0.6), (2.76, 0.35, 0.45), (5.4, 0.2, 0.25), (8.93, 0.1, 0.15)]:
        mix(out, tone(freq * ratio, seconds, tau * t, attack=0.001), 0, level)
    return out


def unlock_chime(rng):
    # A rising three-note bell figure: something opened.
    out = silence(0.95)
    for i, f in enumerate([1046.5, 1318.5, 1568.0]):  # C6 E6 G6
        mix(out, bell(f, 0.95 - i * 0.09, 0.28), i * 0.09, 0.8)
    mix(out, env_exp(filt(noise(0.02, rng), "highpass", 5000), 0.004), 0, 0.2)
    return fade_out(normalise(out, 0.8), 0.05)


def brass(freq, seconds, rng, vibrato=0.0):
    # Band-limited sawtooth through a brightness filter that opens with the
    # attack, like a short brass note.
    n = int(seconds * RATE)
    harmonics = max(1, int(RATE * 0.45 / freq))
    ph = rng.random() * TAU
    raw = []
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + vibrato * math.sin(TAU * 5.5 * t) * min(1.0, t / 0.3))
        ph += TAU * f / RATE
        s = 0.0
        for h in range(1, min(harmonics, 14) + 1):
            s += math.sin(ph * h) / h
        a = min(1.0, t / 0.025) * (0.75 + 0.25 * math.exp(-t / 0.08))
        rel = min(1.0, (seconds - t) / 0.06)
        raw.append(s * a * max(0.0, rel))
    return filt(raw, "lowpass", min(5000, freq * 6), 0.8)


def fanfare(rng):
    # Ta-ta-ta-taaa: a quick major arpeggio into a held chord.
    out = silence(1.3)
    notes = [(523.25, 0.0, 0.13), (659.25, 0.14, 0.13), (783.99, 0.28, 0.13)]
    for f, at, d in notes:
        mix(out, brass(f, d, rng), at, 0.6)
    for f in (523.25, 659.25, 783.99, 1046.5):
        mix(out, brass(f, 0.85, rng, vibrato=0.006), 0.43, 0.33)
    mix(out, env_exp(filt(noise(0.6, rng), "highpass", 6000), 0.12), 0.43, 0.08)  # cymbal shimmer
    return fade_out(normalise(out, 0.8), 0.08)


def death_thud(rng):
    # A body hitting the floor: a deep falling thump, a dull slap and a
    # short rattle as it settles.
    out = silence(0.65)
    mix(out, tone(75, 0.5, 0.14, sweep_to=38, attack=0.004), 0, 1.0)
    mix(out, env_exp(filt(noise(0.2, rng), "lowpass", 600), 0.04, attack=0.002), 0, 0.8)
    mix(out, tone(62, 0.3, 0.07, sweep_to=40), 0.16, 0.45)
    mix(out, env_exp(filt(noise(0.15, rng), "bandpass", 350, 1.5), 0.03), 0.17, 0.35)
    return fade_out(soft_clip(normalise(out), 1.4), 0.05)


def formant_voice(source, formants):
    out = [0.0] * len(source)
    for f, bw, level in formants:
        band = Biquad("bandpass", f, f / bw).run(source)
        for i, v in enumerate(band):
            out[i] += v * level
    return out


def evil_laugh(rng):
    # "Ha-ha-haaa" in a low voice: each syllable is breath noise ("h") that
    # runs into a glottal pulse train ("a"), both shaped by the formants of
    # an open "a"; the pitch falls through the laugh.
    formants = [(700, 110, 1.0), (1150, 120, 0.6), (2500, 170, 0.25), (3300, 250, 0.1)]
    out = silence(1.36)
    syllables = [(0.0, 0.24, 150), (0.3, 0.24, 138), (0.6, 0.26, 126), (0.9, 0.44, 112)]
    for at, dur, f0 in syllables:
        n = int(dur * RATE)
        src = []
        ph = 0.0
        for i in range(n):
            t = i / RATE
            f = f0 * (1.0 - 0.12 * t / dur) * (1.0 + 0.01 * math.sin(TAU * 6.0 * t))
            ph += f / RATE
            if ph >= 1.0:
                ph -= 1.0
            # Glottal pulse: a fast rise, a slow fall (rich in harmonics).
            pulse = (ph / 0.4) if ph < 0.4 else math.exp(-(ph - 0.4) * 9.0)
            voiced = min(1.0, max(0.0, (t - 0.05) / 0.03))  # "h" first, then the voice
            breath = rng.uniform(-1, 1) * (1.0 - 0.8 * voiced)
            amp = min(1.0, t / 0.015) * min(1.0, (dur - t) / 0.08)
            src.append(((pulse - 0.3) * voiced * 1.6 + breath * 0.35) * amp)
        mix(out, formant_voice(src, formants), at)
    return fade_out(soft_clip(normalise(out), 1.2), 0.05)


def rifle_shot(rng):
    # Sharper and shorter than the pistol: a harder crack, less body.
    out = silence(0.28)
    crack = env_exp(filt(noise(0.04, rng), "highpass", 2600), 0.004)
    snap = env_exp(filt(noise(0.12, rng), "bandpass", 3200, 0.9), 0.018)
    thump = tone(210, 0.1, 0.025, sweep_to=90)
    tail = env_exp(filt(noise(0.28, rng), "bandpass", 1200, 0.7), 0.06)
    mix(out, crack, 0, 1.0)
    mix(out, snap, 0, 0.8)
    mix(out, thump, 0, 0.6)
    mix(out, tail, 0.005, 0.3)
    return fade_out(soft_clip(normalise(out), 2.4))


def shotgun_blast(rng):
    # Bigger than the pistol: a wide crack, a deep boom whose pitch falls far,
    # a long rumbling tail, and the pump's two clacks after it.
    out = silence(0.75)
    crack = env_exp(filt(noise(0.08, rng), "highpass", 1400), 0.012)
    body = env_exp(filt(noise(0.35, rng), "lowpass", 1600), 0.06, attack=0.001)
    boom = tone(120, 0.3, 0.09, sweep_to=38)
    tail = env_exp(filt(filt(noise(0.6, rng), "lowpass", 700), "highpass", 80), 0.16)
    mix(out, crack, 0, 1.0)
    mix(out, body, 0.001, 1.0)
    mix(out, boom, 0, 1.0)
    mix(out, tail, 0.01, 0.45)
    for at in (0.48, 0.58):
        mix(out, env_exp(filt(noise(0.03, rng), "bandpass", 2400, 1.2), 0.006), at, 0.35)
    return fade_out(soft_clip(normalise(out), 2.2))


def shuriken_throw(rng):
    # A short whoosh: band-passed noise whose centre rises, swelling and gone.
    length = 0.3
    n = int(length * RATE)
    src = noise(length, rng)
    out = []
    lo, hi = 900.0, 3200.0
    step = n // 6
    for k in range(6):
        part = filt(src[k * step:(k + 1) * step], "bandpass", lo + (hi - lo) * k / 5.0, 1.4)
        out.extend(part)
    swell = [math.sin(math.pi * min(1.0, i / len(out))) ** 2 for i in range(len(out))]
    out = [a * b for a, b in zip(out, swell)]
    return fade_out(normalise(out, 0.6))


def wood_knock(rng, base, length):
    # A struck plank: a few low wooden modes, quickly damped.
    out = silence(length)
    for ratio, level, tau in [(1.0, 1.0, 0.05), (1.62, 0.6, 0.035), (2.41, 0.4, 0.025), (3.9, 0.2, 0.015)]:
        mix(out, tone(base * ratio * rng.uniform(0.97, 1.03), length, tau, phase=rng.random() * TAU), 0, level)
    mix(out, env_exp(filt(noise(length, rng), "bandpass", base * 3, 1.0), 0.012), 0, 0.8)
    return out


def furniture_wood(rng):
    # A chair breaking: a heavy first knock, splintering crackle, then the
    # pieces landing one after another.
    out = silence(0.8)
    mix(out, wood_knock(rng, 180, 0.3), 0.0, 1.0)
    mix(out, env_exp(filt(noise(0.3, rng), "lowpass", 900), 0.05), 0.0, 0.6)
    t = 0.02
    while t < 0.35:  # splinters
        mix(out, env_exp(filt(noise(0.02, rng), "bandpass", rng.uniform(1500, 4000), 2.0), 0.003), t,
            rng.uniform(0.2, 0.5))
        t += rng.uniform(0.008, 0.03)
    for at in (0.22, 0.34, 0.43, 0.55):
        mix(out, wood_knock(rng, rng.uniform(230, 420), 0.2), at + rng.uniform(-0.02, 0.02), rng.uniform(0.35, 0.6))
    return fade_out(normalise(out, 0.85), 0.05)


def furniture_ceramic(rng):
    # A lamp or pot shattering: a bright broadband smash, then shards ringing
    # at high, unrelated pitches as they scatter.
    out = silence(0.9)
    mix(out, env_exp(filt(noise(0.25, rng), "highpass", 1500), 0.035), 0.0, 1.0)
    mix(out, tone(420, 0.15, 0.03, sweep_to=300), 0.0, 0.5)  # the body of the pot
    for _ in range(38):
        at = rng.uniform(0.0, 0.6) ** 1.6
        f = rng.uniform(2200, 8500)
        shard = tone(f, 0.18, rng.uniform(0.015, 0.06), phase=rng.random() * TAU, attack=0.0005)
        mix(out, shard, at, rng.uniform(0.08, 0.3) * (1.0 - at))
    t = 0.15
    while t < 0.75:  # small pieces skittering
        mix(out, env_exp(filt(noise(0.01, rng), "highpass", 4000), 0.002), t, rng.uniform(0.1, 0.3) * (1 - t))
        t += rng.uniform(0.02, 0.07)
    return fade_out(normalise(out, 0.8), 0.05)


def bat_hit(rng):
    # Thwack: a very sharp slap on a soft body, a hollow wooden ring from the
    # bat and a low thump from the body.
    out = silence(0.32)
    mix(out, env_exp(filt(noise(0.05, rng), "highpass", 1200), 0.006), 0, 1.0)
    mix(out, env_exp(filt(noise(0.12, rng), "bandpass", 650, 1.3), 0.02), 0, 0.9)
    mix(out, tone(520, 0.2, 0.03, phase=0.3), 0, 0.5)
    mix(out, tone(870, 0.15, 0.02, phase=1.1), 0, 0.3)
    mix(out, tone(110, 0.25, 0.05, sweep_to=70, attack=0.002), 0, 0.8)
    return fade_out(soft_clip(normalise(out), 1.8))


# --- music ----------------------------------------------------------------------

BPM = 120.0
BEAT = 60.0 / BPM


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def pluck(freq, seconds, rng):
    # A short plucked string (Karplus-Strong): a noise burst through a
    # delay line that loses its highs on every pass.
    period = max(2, int(RATE / freq))
    line = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    out = []
    for i in range(int(seconds * RATE)):
        v = line[i % period]
        nxt = line[(i + 1) % period]
        line[i % period] = 0.497 * (v + nxt)
        out.append(v)
    return out


def wrap(samples, length):
    """Folds everything past `length` back onto the start, so the clip loops without a seam."""
    out = samples[:length] + [0.0] * max(0, length - len(samples))
    for i in range(length, len(samples)):
        out[i % length] += samples[i]
    return out


def music_loop(rng):
    # Four bars in A minor at 120 beats a minute: a walking bass, a plucked
    # off-beat figure and a soft hi-hat. Quiet on purpose: it sits under the
    # effects, which carry the game.
    bars = 4
    length = int(bars * 4 * BEAT * RATE)
    out = silence(bars * 4 * BEAT + 1.0)
    chords = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62)]  # Am F C G
    for bar, chord in enumerate(chords):
        t0 = bar * 4 * BEAT
        root = chord[0] - 12
        for beat, step in enumerate((0, 7, 12, 7)):
            mix(out, tone(midi(root + step), BEAT * 0.95, 0.25, attack=0.01), t0 + beat * BEAT, 0.5)
        for eighth in range(8):
            if eighth % 2 == 1:
                note = chord[(eighth // 2) % 3] + 12
                mix(out, pluck(midi(note), BEAT, rng), t0 + eighth * BEAT / 2, 0.3)
            mix(out, env_exp(filt(noise(0.05, rng), "highpass", 7000), 0.012), t0 + eighth * BEAT / 2,
                0.12 if eighth % 2 == 0 else 0.06)
    return normalise(wrap(out, length), 0.45)


def win_jingle(rng):
    # Short and bright: a bell arpeggio up an octave and a held major chord,
    # for the moment the level-finish panel appears.
    out = silence(1.6)
    for i, note in enumerate((72, 76, 79, 84)):  # C5 E5 G5 C6
        mix(out, bell(midi(note), 1.6 - i * 0.1, 0.35), i * 0.1, 0.6)
    for note in (60, 64, 67):
        mix(out, brass(midi(note), 1.0, rng, vibrato=0.004), 0.42, 0.25)
    return fade_out(normalise(out, 0.7), 0.1)


# Entry order is the order of the game's clip list.
CLIPS = [
    ("00_pistol_shot.wav", pistol_shot),
    ("01_weapon_pickup.wav", pickup_click),
    ("02_footstep_a.wav", footstep_a),
    ("03_footstep_b.wav", footstep_b),
    ("04_unlock_chime.wav", unlock_chime),
    ("05_level_finish.wav", fanfare),
    ("06_death_thud.wav", death_thud),
    ("07_evil_laugh.wav", evil_laugh),
    ("08_rifle_shot.wav", rifle_shot),
    ("09_crash_wood.wav", furniture_wood),
    ("10_crash_ceramic.wav", furniture_ceramic),
    ("11_bat_hit.wav", bat_hit),
    ("12_music_loop.wav", music_loop),
    ("13_win_jingle.wav", win_jingle),
    ("14_shotgun_blast.wav", shotgun_blast),
    ("15_shuriken_throw.wav", shuriken_throw),
]


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, os.pardir, "content", "sounds"))
    ap.add_argument("--list", action="store_true", help="print the clip names and stop")
    args = ap.parse_args()
    if args.list:
        for i, (name, _) in enumerate(CLIPS):
            print(i, name)
        return
    os.makedirs(args.out, exist_ok=True)
    for i, (name, make) in enumerate(CLIPS):
        samples = make(random.Random(1000 + i))
        path = os.path.join(args.out, name)
        write_wav(path, samples)
        print("%-24s %5.2f s %6d bytes" % (name, len(samples) / RATE, os.path.getsize(path)))


if __name__ == "__main__":
    main()
