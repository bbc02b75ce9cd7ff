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
    QString error; // why the file is not valid
};

/// Reads `path`. A data chunk that claims more bytes than the file has
/// (a cut file) makes the file invalid.
WavInfo readWavInfo(const QString &path);

} // namespace pv
