// SPDX-License-Identifier: GPL-3.0-or-later
// What a PCM WAV file holds, read from its header and samples: enough to
// tell a whole, audible sentence from a cut or empty file.
#pragma once

#include <QString>

namespace pv {

struct WavInfo
{
    bool valid = false; // a RIFF/WAVE file with 16-bit PCM and a data chunk
    int sampleRate = 0; // frames per second
    int channels = 0;
    qint64 frames = 0; // as many as the data chunk holds in the file
    double seconds = 0; // frames / sampleRate
    double rms = 0; // root mean square of the samples, full scale = 1
    double lead = 0; // seconds before the first sample louder than -50 dBFS
    QString error; // why the file is not valid
};

/// Reads `path`. A data chunk that claims more bytes than the file has
/// (a cut file) makes the file invalid.
WavInfo readWavInfo(const QString &path);

/// Cuts the quiet start of the WAV file `path` down to `keepSeconds`,
/// rewriting it in place as a plain 16-bit PCM file: a synthesiser's lead-in
/// would only delay the first sound. A file with nothing louder than the
/// quiet, or a short enough start, is left as it is. Returns false when the
/// file is not a valid WAV or cannot be written.
bool trimLeadingSilence(const QString &path, double keepSeconds);

} // namespace pv
