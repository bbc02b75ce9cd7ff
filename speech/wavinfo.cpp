// SPDX-License-Identifier: GPL-3.0-or-later
#include "wavinfo.h"

#include <QFile>
#include <QtEndian>

#include <cmath>

namespace pv {

namespace {

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 le16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

// -50 dBFS: below anything a voice says, above a synthesiser's noise floor.
constexpr int QuietSample = 100;

WavInfo invalid(const QString &why)
{
    WavInfo info;
    info.error = why;
    return info;
}

// The file's facts, and where its samples start.
WavInfo readWav(const QString &path, qint64 *dataOffset)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return invalid(QStringLiteral("cannot open: %1").arg(file.errorString()));
    // Bytes 4 to 7, the RIFF size, are not checked; a cut file is found by its data chunk's size
    // instead.
    char head[12];
    if (file.read(head, 12) != 12 || memcmp(head, "RIFF", 4) != 0 || memcmp(head + 8, "WAVE", 4) != 0)
        return invalid(QStringLiteral("not a RIFF/WAVE file"));

    WavInfo info;
    bool haveFormat = false;
    int bits = 0;
    char chunk[8];
    while (file.read(chunk, 8) == 8) {
        const quint32 size = le32(chunk + 4);
        if (memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16)
                return invalid(QStringLiteral("short format chunk"));
            // The whole chunk is read, not only the 16 bytes used, so the longer 18-byte form also
            // leaves the file at the next chunk header.
            const QByteArray fmt = file.read(size);
            if (quint32(fmt.size()) != size)
                return invalid(QStringLiteral("cut format chunk"));
            const int format = le16(fmt.constData());
            info.channels = le16(fmt.constData() + 2);
            info.sampleRate = int(le32(fmt.constData() + 4));
            bits = le16(fmt.constData() + 14);
            if (format != 1 || bits != 16 || info.channels < 1 || info.sampleRate < 1)
                return invalid(QStringLiteral("not 16-bit PCM"));
            haveFormat = true;
        } else if (memcmp(chunk, "data", 4) == 0) {
            // The frame size comes from the format chunk, so data before it could not be counted.
            if (!haveFormat)
                return invalid(QStringLiteral("data before format"));
            if (qint64(size) > file.size() - file.pos())
                return invalid(QStringLiteral("cut data chunk"));
            const qint64 frameBytes = qint64(info.channels) * 2;
            // Rounds down, so a partial frame at the end is ignored: 10 bytes of stereo, at 4
            // bytes a frame, give 2 frames.
            info.frames = size / frameBytes;
            if (dataOffset)
                *dataOffset = file.pos();
            double sum = 0;
            qint64 samples = 0;
            qint64 firstLoud = -1;
            qint64 left = info.frames * frameBytes;
            while (left > 0) {
                // Blocks of 65536 bytes keep memory small. The size is even, so no sample is split
                // between blocks, though a frame of three channels can be; hence samples are
                // counted here, not frames.
                const QByteArray block = file.read(qMin<qint64>(left, 1 << 16));
                if (block.isEmpty())
                    return invalid(QStringLiteral("cut data chunk"));
                for (qsizetype i = 0; i + 1 < block.size(); i += 2) {
                    // The cast to qint16 restores the sign (0xFFFF becomes -1), and holding it in
                    // an int lets abs() take -32768.
                    const int sample = qint16(le16(block.constData() + i));
                    if (firstLoud < 0 && std::abs(sample) > QuietSample)
                        firstLoud = samples;
                    const double v = sample / 32768.0;
                    sum += v * v;
                    ++samples;
                }
                left -= block.size();
            }
            info.rms = samples ? std::sqrt(sum / double(samples)) : 0;
            info.seconds = double(info.frames) / info.sampleRate;
            // firstLoud counts samples across the channels, so it is divided down to a frame
            // first: sample 96001 in stereo is frame 48000, 1 second at 48000 Hz. With nothing
            // loud, lead is the whole length, which trimLeadingSilence() takes as nothing to cut.
            info.lead = firstLoud < 0 ? info.seconds : double(firstLoud / info.channels) / info.sampleRate;
            info.valid = true;
            return info;
        } else {
            // Chunks are padded to an even size.
            if (!file.seek(file.pos() + size + (size & 1)))
                break;
        }
    }
    return invalid(haveFormat ? QStringLiteral("no data chunk") : QStringLiteral("no format chunk"));
}

} // namespace

WavInfo readWavInfo(const QString &path)
{
    return readWav(path, nullptr);
}

bool trimLeadingSilence(const QString &path, double keepSeconds)
{
    qint64 dataOffset = 0;
    const WavInfo info = readWav(path, &dataOffset);
    if (!info.valid)
        return false;
    // The first test covers a file that is quiet throughout, and one without samples, where both
    // values are 0.
    if (info.lead >= info.seconds || info.lead <= keepSeconds)
        return true;
    const qint64 frameBytes = qint64(info.channels) * 2;
    // With a lead of 0.5 s, 0.25 s to keep and 48000 Hz, 12000 frames go, or 24000 bytes in mono.
    // Fractions round down, so slightly more quiet may stay.
    const qint64 cutFrames = qint64((info.lead - keepSeconds) * info.sampleRate);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(dataOffset + cutFrames * frameBytes))
        return false;
    // The samples are all in memory before anything is written, because the new header and samples
    // go over the same file.
    const QByteArray samples = file.read((info.frames - cutFrames) * frameBytes);
    if (samples.size() != (info.frames - cutFrames) * frameBytes)
        return false;

    // These two write numbers as bytes; inside this function they hide the file's readers of the
    // same names.
    auto le32 = [](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        return QByteArray(b, 4);
    };
    auto le16 = [](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        return QByteArray(b, 2);
    };
    QByteArray out;
    out.reserve(44 + samples.size());
    // The RIFF size leaves out its own first 8 bytes: 36 is 4 for WAVE, 24 for the format chunk
    // and 8 for the data header.
    out += "RIFF" + le32(quint32(36 + samples.size())) + "WAVE";
    out += "fmt " + le32(16) + le16(1) + le16(quint16(info.channels)) + le32(quint32(info.sampleRate))
        + le32(quint32(info.sampleRate * frameBytes)) + le16(quint16(frameBytes)) + le16(16);
    out += "data" + le32(quint32(samples.size())) + samples;
    // The result is never longer than the old file, so resize() must drop the old tail left behind
    // it.
    return file.seek(0) && file.write(out) == out.size() && file.resize(out.size());
}

} // namespace pv
