#pragma once
// The sound scales of our libvlc outputs, as plain functions.
//
// Player volume (the media player's and the DVD navigator's): hundredths of a decibel, 0
// loudest. libvlc 3 applies its 0..100 volume v as a cubic amplitude gain (v/100)^3 (software
// volume and PulseAudio alike), so v = 100 * 10^(dB/60) gives the exact attenuation asked for:
// 0 -> 100, -885 -> 71, -6000 -> 10.
//
// Tone control line levels (master, wave, CD): larger is louder. 600 and above is full volume
// (the capture wall's top step; the knobs reach 615 and 885), each level below it is 1/15 dB
// quieter (0 -> -40 dB), and 0 or less is silent.
//
// Bass and treble levels: 300 is flat; each 25 above or below is 1 dB of boost or cut, limited
// to +-12 dB (the tone meter's range, -70 .. 620, spans it).
namespace korvel::audio {

inline constexpr int kFullLineLevel = 600;
inline constexpr int kFlatToneLevel = 300;
inline constexpr double kMaxToneDb = 12.0;

double decibelsToAmplitude(double db);
// libvlc volume (0..100) that gives the amplitude factor (0..1).
int vlcVolumeForAmplitude(double amplitude);
// Amplitude factor of a media player volume in hundredths of a dB (positive counts as 0).
double playerVolumeToAmplitude(int hundredthsDb);
double lineLevelToAmplitude(int level);
double toneLevelToDecibels(int level);
// A real level as the integer the tone control reads back: nearest, halves to even.
int roundLevel(double level);

}  // namespace korvel::audio
