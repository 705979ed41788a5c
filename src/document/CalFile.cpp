#include "document/CalFile.h"

#include "document/Cp1252.h"
#include "platform/FileErrors.h"
#include "shell/RtError.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace calfile {

// --- Bytes -------------------------------------------------------------------

namespace {

void appendU16(QByteArray &out, quint16 v)
{
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.append(b, 2);
}

void appendDouble(QByteArray &out, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    char b[8];
    qToLittleEndian(bits, b);
    out.append(b, 8);
}

void appendText(QByteArray &out, const QString &text, qsizetype entry, const char *field)
{
    const qsizetype at = out.size();
    appendU16(out, 0);
    const qsizetype n = cp1252::appendEncoded(out, text);
    if (n > kMaxFieldBytes)
        throw RtError(5, QStringLiteral("The %1 of entry %2 is too long to save: %3 bytes, at most %4.")
                             .arg(QLatin1String(field))
                             .arg(entry)
                             .arg(n)
                             .arg(kMaxFieldBytes));
    qToLittleEndian(static_cast<quint16>(n), out.data() + at);
}

// Reads records from a byte buffer; a record is taken only when complete.
class RecordReader {
public:
    explicit RecordReader(const QByteArray &bytes)
        : m_p(reinterpret_cast<const uchar *>(bytes.constData())), m_size(bytes.size())
    {
    }

    // Where the next record's fields lie; false when it is incomplete.
    struct Fields {
        qsizetype kind, kindLen, date, text, textLen, value, extra, extraLen, end;
    };
    bool locate(Fields &f) const
    {
        qsizetype pos = m_pos;
        if (!field(pos, f.kind, f.kindLen) || !skip(pos, 8))
            return false;
        f.date = pos - 8;
        if (!field(pos, f.text, f.textLen) || !skip(pos, 2))
            return false;
        f.value = pos - 2;
        if (!field(pos, f.extra, f.extraLen))
            return false;
        f.end = pos;
        return true;
    }

    bool read(EventRecord &r)
    {
        Fields f;
        if (!locate(f))
            return false;
        r.Kind = kindText(f.kind, f.kindLen);
        r.EventDate = dateAt(f.date);
        r.Text = cp1252::decode(chars(f.text), f.textLen);
        r.Value = qFromLittleEndian<qint16>(m_p + f.value);
        r.Extra = cp1252::decode(chars(f.extra), f.extraLen);
        m_pos = f.end;
        return true;
    }

    // Passes over the next record; false when it is incomplete. `blank`
    // says whether it is one parse drops: no kind, text or extra text, date
    // 0, value 0.
    bool skipRecord(bool &blank)
    {
        Fields f;
        if (!locate(f))
            return false;
        blank = f.kindLen == 0 && f.textLen == 0 && f.extraLen == 0 && dateAt(f.date) == 0 &&
                qFromLittleEndian<qint16>(m_p + f.value) == 0;
        m_pos = f.end;
        return true;
    }

private:
    double dateAt(qsizetype at) const
    {
        const quint64 bits = qFromLittleEndian<quint64>(m_p + at);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    bool skip(qsizetype &pos, qsizetype n) const
    {
        if (m_size - pos < n)
            return false;
        pos += n;
        return true;
    }
    bool field(qsizetype &pos, qsizetype &start, qsizetype &len) const
    {
        if (m_size - pos < 2)
            return false;
        len = qFromLittleEndian<quint16>(m_p + pos);
        start = pos + 2;
        pos = start;
        return skip(pos, len);
    }
    const char *chars(qsizetype at) const { return reinterpret_cast<const char *>(m_p + at); }

    // Nearly every record has the Kind of the one before; sharing that string
    // saves an allocation per record.
    QString kindText(qsizetype at, qsizetype len)
    {
        if (len != m_lastKindLen || std::memcmp(m_p + at, m_p + m_lastKind, len) != 0) {
            m_kind = cp1252::decode(chars(at), len);
            m_lastKind = at;
            m_lastKindLen = len;
        }
        return m_kind;
    }

    const uchar *m_p;
    qsizetype m_size;
    qsizetype m_pos = 0;
    qsizetype m_lastKind = 0;
    qsizetype m_lastKindLen = -1;
    QString m_kind;
};

} // namespace

QByteArray serialize(const QVector<EventRecord> &events)
{
    qsizetype estimate = 0;
    for (const EventRecord &r : events)
        estimate += kMinRecordSize + r.Kind.size() + r.Text.size() + r.Extra.size();
    QByteArray out;
    out.reserve(estimate);
    for (qsizetype i = 0; i < events.size(); ++i) {
        const EventRecord &r = events[i];
        appendText(out, r.Kind, i, "kind");
        appendDouble(out, r.EventDate);
        appendText(out, r.Text, i, "text");
        appendU16(out, static_cast<quint16>(r.Value));
        appendText(out, r.Extra, i, "extra text");
    }
    return out;
}

ParseResult parse(const QByteArray &bytes)
{
    ParseResult result;
    RecordReader reader(bytes);
    EventRecord header;
    if (!reader.read(header)) {
        result.events.append(EventRecord{});
        return result;
    }

    bool ok = false;
    const double n = header.Text.trimmed().toDouble(&ok);
    result.headerNumeric = ok && std::isfinite(n);
    if (result.headerNumeric) {
        // Clamped before the conversion, which is undefined out of range.
        const double whole = std::nearbyint(n);
        constexpr double kLimit = 4.0e18;
        result.announced = static_cast<qint64>(std::clamp(whole, -kLimit, kLimit));
    }
    result.events.append(std::move(header));
    if (result.announced == 0)
        return result;

    const qint64 bound = bytes.size() / kMinRecordSize;
    const qint64 count = result.announced < 0 ? bound : std::min<qint64>(result.announced, bound);
    // The entries are counted first, without decoding them, so the list is
    // made once at its size: no copies as it grows, no room to spare.
    {
        RecordReader counter = reader;
        qint64 entries = 0;
        bool blank = false;
        for (qint64 i = 1; i <= count && counter.skipRecord(blank); ++i)
            entries += blank ? 0 : 1;
        result.events.reserve(1 + entries);
    }
    // Entries are kept as they are read, never made ahead from the count: a
    // header that lies about a file of zeros must not make millions of them.
    // A blank record (no kind, text or extra text, date 0, value 0) is no
    // entry and is dropped, so it is never written back either.
    EventRecord record;
    for (qint64 i = 1; i <= count; ++i) {
        if (!reader.read(record))
            break;
        if (record.Kind.isEmpty() && record.Text.isEmpty() && record.Extra.isEmpty() && record.EventDate == 0 &&
            record.Value == 0)
            continue;
        result.events.append(std::move(record));
        record = EventRecord{};
        ++result.present;
    }
    return result;
}

// --- Files -------------------------------------------------------------------

QByteArray readFileBytes(const QString &path, qint64 limit)
{
    return platform::readPlainFile(path, limit,
                                   QStringLiteral("The file %1 is %2 MB, more than the %3 MB a calendar can be."));
}

} // namespace calfile
