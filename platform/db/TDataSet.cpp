/*
 * Stores rows as one typed vector per field and serves them through field objects that carry an
 * index into those vectors. A read goes from the field through CellValue to the stored row, or to
 * the edit buffer while a row is being edited or inserted. Field setters convert the value to the
 * column's type and put it in that buffer; Post then copies the buffer into the columns.
 * Navigation posts a pending edit first and fetches further slices when the rows run out. Change
 * signals are merged into one refresh while controls are disabled.
 */
#include "TDataSet.h"

#include "Formato.h"
#include <QScopedValueRollback>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 MsPerDay = 86400000;

// Packs the wall-clock date and time into one integer counted from Julian day 0; the time zone is
// not kept. 1970-01-01 00:00 is Julian day 2440588, so it becomes 210866803200000.
qint64 DateTimeToRaw(const QDateTime& dt) {
    return dt.date().toJulianDay() * MsPerDay + dt.time().msecsSinceStartOfDay();
}

QDateTime RawToDateTime(qint64 raw) {
    // Division in C++ truncates toward zero, so negative values are shifted first to round down.
    // For raw -1 this gives day -1 and 86399999 ms; plain division would give day 0 and a negative
    // time.
    const qint64 day = raw >= 0 ? raw / MsPerDay : (raw - MsPerDay + 1) / MsPerDay;
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(raw - day * MsPerDay)));
}

// Brings a value to the type its column stores, so that WriteRow can take it without checks. Null
// of whatever type becomes an invalid QVariant, the form null has in the edit buffer.
QVariant Coerce(TFieldType type, const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    switch (type) {
    case TFieldType::String:
    case TFieldType::Memo:
        return v.toString();
    case TFieldType::Integer:
    case TFieldType::SmallInt: {
        // Text is parsed here because QVariant's own conversion turns unreadable text into 0
        // without an error. An empty text raises too.
        if (v.typeId() == QMetaType::QString) {
            bool ok = false;
            const qint64 n = v.toString().trimmed().toLongLong(&ok);
            if (!ok)
                throw EDatabaseError(u"'%1' is not a valid integer value"_s.arg(v.toString()));
            return n;
        }
        return v.toLongLong();
    }
    case TFieldType::Boolean:
        return v.toBool();
    case TFieldType::Float:
        return v.toDouble();
    case TFieldType::Currency:
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v;
        if (v.typeId() == QMetaType::QString) {
            auto c = Currency::FromText(v.toString());
            if (!c)
                throw EDatabaseError(u"'%1' is not a valid currency value"_s.arg(v.toString()));
            return QVariant::fromValue(*c);
        }
        // Whole numbers go through FromInt, which keeps large ones from losing digits in a double.
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            return QVariant::fromValue(Currency::FromInt(v.toLongLong()));
        return QVariant::fromValue(Currency::FromDouble(v.toDouble()));
    case TFieldType::DateTime:
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        return v.toDateTime();
    case TFieldType::Blob:
        return v.toByteArray();
    }
    return v;
}

} // namespace

namespace dbdetail {

StringPool::StringPool() {
    Clear();
}

// Move-assigning a fresh vector frees the old buffer; clear() or `= {}` would keep it.
template <class V> void Release(V& v) {
    V().swap(v);
}

// Returns the pool to its first state, interning included, so a column that had stopped interning
// judges its next contents afresh.
void StringPool::Clear() {
    Release(m_bytes);
    // An entry's text runs from its own offset to the next one, so two zeros describe exactly one
    // empty entry, id 0.
    m_offsets = std::vector<quint32>(2, 0); // id 0: null, empty
    m_slots = std::vector<quint64>(32, 0);
    m_last = 0;
    m_interning = true;
    m_lookups = 0;
}

size_t StringPool::CapacityBytes() const {
    return m_bytes.capacity() + m_offsets.capacity() * sizeof(quint32) + m_slots.capacity() * sizeof(quint64);
}

// Ids handed out so far stay valid, because bytes and offsets are kept and just the index is
// freed. After this Intern must return before it probes, as there are no slots left.
void StringPool::StopInterning() {
    m_interning = false;
    m_last = 0;
    Release(m_slots);
}

// The end offset of the new text is also the start of the next. Appending "abc" to an empty pool
// turns the offsets {0, 0} into {0, 0, 3} and returns 3 - 2 = 1, whose View spans bytes 0 to 3.
quint32 StringPool::Append(std::string_view bytes) {
    m_bytes.append(bytes);
    m_offsets.push_back(quint32(m_bytes.size()));
    return quint32(m_offsets.size() - 2);
}

// Moves the entries to an index of twice the size. The hash kept in each slot is enough to place
// it again, so no text is read, and no comparison is needed since the entries already differ.
void StringPool::Grow() {
    std::vector<quint64> tabela(m_slots.size() * 2, 0);
    const size_t mask = tabela.size() - 1;
    for (const quint64 slot : m_slots) {
        if (slot == 0)
            continue;
        size_t i = (slot >> 32) & mask;
        while (tabela[i] != 0)
            i = (i + 1) & mask;
        tabela[i] = slot;
    }
    m_slots.swap(tabela);
}

// Returns the id of an equal text, or appends the text and returns a new id. The result is never
// 0, not even for an empty text: the test on m_last keeps "" from matching the null entry, whose
// View is empty as well.
quint32 StringPool::Intern(std::string_view bytes) {
    if (!m_interning)
        return Append(bytes);
    // A column whose first texts are nearly all different (codes, numbers) is unique per row.
    constexpr quint32 kSample = 512;
    // Tested on the 512th text, with the limit at 448. Size() counts the null entry, so interning
    // stops when at least 448 of the 511 texts before it were different.
    if (++m_lookups == kSample && Size() > kSample * 7 / 8) {
        StopInterning();
        return Append(bytes);
    }
    // Sorted results repeat the previous value often: check it before hashing.
    if (m_last != 0 && View(m_last) == bytes)
        return m_last;
    // Qt takes its hardware hash only with a seed; unseeded, longer texts go through SipHash.
    const auto h = quint32(qHashBits(bytes.data(), bytes.size(), 0x9e3779b9));
    // Works as a modulo because the slot count is a power of two.
    const size_t mask = m_slots.size() - 1;
    size_t i = h & mask;
    // Linear probing: the walk ends at the text or at the first free slot, which is then where the
    // new entry goes. It relies on free slots existing, which the growth below ensures. The hash
    // is compared first, so bytes are read just for likely matches.
    for (quint64 slot; (slot = m_slots[i]) != 0; i = (i + 1) & mask)
        if (quint32(slot >> 32) == h && View(quint32(slot)) == bytes)
            return m_last = quint32(slot);
    const quint32 id = Append(bytes);
    m_slots[i] = (quint64(h) << 32) | id;
    // Keeps the index at most half full. With 32 slots it grows when Size() reaches 17, that is,
    // at the 16th different text plus the null entry.
    if (Size() * 2 > m_slots.size())
        Grow();
    return m_last = id;
}

QString StringPool::Text(quint32 id) const {
    const std::string_view s = View(id);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Columns of these types mark null with id 0 and leave `nulls` empty; the other types use `nulls`
// beside their values.
bool Column::UsesIds() const {
    return type == TFieldType::String || type == TFieldType::Memo || type == TFieldType::Blob;
}

// The length of the vector that holds this type's rows. WriteRow compares it with the row number
// to tell an append from an overwrite.
size_t Column::Count() const {
    return UsesIds() ? ids.size() : UsesReals() ? reals.size() : ints.size();
}

void Column::Clear() {
    Release(ints);
    Release(reals);
    Release(ids);
    Release(nulls);
    pool.Clear();
    Release(blobs);
}

size_t Column::CapacityBytes() const {
    size_t n = ints.capacity() * sizeof(qint64) + reals.capacity() * sizeof(double) +
               ids.capacity() * sizeof(quint32) + nulls.capacity() + pool.CapacityBytes() +
               blobs.capacity() * sizeof(QByteArray);
    // The vector's capacity covers just the QByteArray objects; their contents are allocated
    // separately and added here.
    for (const QByteArray& b : blobs)
        n += size_t(b.capacity());
    return n;
}

// Removes the row's entry but leaves its text or blob in place. Other rows refer to those by
// position, so removing one would shift their ids; the room comes back with Clear.
void Column::Erase(size_t row) {
    if (UsesIds()) {
        ids.erase(ids.begin() + qsizetype(row));
    } else {
        if (UsesReals())
            reals.erase(reals.begin() + qsizetype(row));
        else
            ints.erase(ints.begin() + qsizetype(row));
        nulls.erase(nulls.begin() + qsizetype(row));
    }
}

} // namespace dbdetail

// ---------------------------------------------------------------- TField

TField::TField(TDataSet* dataSet, const TFieldDef& def)
    : Required(def.Required)
    , m_dataSet(dataSet)
    , m_def(def) {}

bool TField::IsNumeric() const {
    switch (m_def.DataType) {
    case TFieldType::Integer:
    case TFieldType::SmallInt:
    case TFieldType::Currency:
    case TFieldType::Float:
        return true;
    default:
        return false;
    }
}

bool TField::IsNull() const {
    const QVariant v = m_dataSet->CellValue(m_index);
    return v.isNull() || !v.isValid();
}

QVariant TField::Value() const {
    return m_dataSet->CellValue(m_index);
}

// Plain text of the value in the default locale, without DisplayFormat or OnGetText. Null gives an
// empty string.
QString TField::AsString() const {
    const QVariant v = Value();
    if (v.isNull() || !v.isValid())
        return {};
    switch (m_def.DataType) {
    case TFieldType::Currency:
        return Formato::NumeroSimples(v.value<Currency>(), QLocale());
    case TFieldType::Float:
        return Formato::NumeroSimples(v.toDouble(), QLocale());
    case TFieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        const QLocale loc;
        QString s = Formato::FormatDateTime(u"dd/mm/yyyy"_s, dt, loc);
        // Midnight is taken as "date without a time": 5 March 2024 00:00 gives "05/03/2024", while
        // 14:30 the same day gives "05/03/2024 14:30:00".
        if (dt.time() != QTime(0, 0))
            s += u' ' + Formato::FormatDateTime(u"hh:nn:ss"_s, dt, loc);
        return s;
    }
    case TFieldType::Boolean:
        return v.toBool() ? u"True"_s : u"False"_s;
    case TFieldType::Blob:
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

// Null reads as 0. Currency drops its fraction toward zero, so 12.75 gives 12 and -12.75 gives
// -12. Text that is not a whole number raises, an empty text included.
qint64 TField::AsInteger() const {
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    switch (m_def.DataType) {
    case TFieldType::Currency:
        return v.value<Currency>().bruto / Currency::Escala;
    case TFieldType::String:
    case TFieldType::Memo: {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw EDatabaseError(u"'%1' is not a valid integer value"_s.arg(v.toString()));
        return n;
    }
    default:
        return v.toLongLong();
    }
}

Currency TField::AsCurrency() const {
    const QVariant v = Value();
    if (v.isNull())
        return {};
    if (m_def.DataType == TFieldType::Currency)
        return v.value<Currency>();
    // Takes the same conversion as writing, so text that is not an amount raises instead of
    // reading as zero.
    return Coerce(TFieldType::Currency, v).value<Currency>();
}

double TField::AsFloat() const {
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (m_def.DataType == TFieldType::Currency)
        return v.value<Currency>().ToDouble();
    return v.toDouble();
}

QDateTime TField::AsDateTime() const {
    const QVariant v = Value();
    if (v.isNull())
        return {};
    return v.toDateTime();
}

bool TField::AsBoolean() const {
    const QVariant v = Value();
    // Text counts as true just for TRUE, S and 1, ignoring case and surrounding spaces; other text
    // is false. This replaces QVariant's own rule, under which most non-empty texts are true.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == u"TRUE"_s || s == u"S"_s || s == u"1"_s;
    }
    return v.toBool();
}

QByteArray TField::AsBytes() const {
    const QVariant v = Value();
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

// Applies DisplayFormat when one is set. Without it numbers take the locale's default form, and
// dates the same text as AsString.
QString TField::FormatValue() const {
    const QVariant v = Value();
    if (v.isNull() || !v.isValid())
        return {};
    const QLocale loc;
    switch (m_def.DataType) {
    case TFieldType::Currency:
        return DisplayFormat.isEmpty() ? Formato::Numero(v.value<Currency>(), loc)
                                       : Formato::FormatCurrency(DisplayFormat, v.value<Currency>(), loc);
    case TFieldType::Float:
        return DisplayFormat.isEmpty() ? Formato::Numero(v.toDouble(), loc)
                                       : Formato::FormatFloat(DisplayFormat, v.toDouble(), loc);
    case TFieldType::Integer:
    case TFieldType::SmallInt:
        return DisplayFormat.isEmpty() ? Formato::Numero(v.toLongLong(), loc)
                                       : Formato::FormatFloat(DisplayFormat, double(v.toLongLong()), loc);
    case TFieldType::DateTime:
        return DisplayFormat.isEmpty() ? AsString()
                                       : Formato::FormatDateTime(DisplayFormat, v.toDateTime(), loc);
    default:
        return AsString();
    }
}

// The text for showing: the formatted value, passed through OnGetText with true. Text() does the
// same from the unformatted value with false, so a handler can tell the two uses apart.
QString TField::DisplayText() const {
    QString text = FormatValue();
    if (OnGetText)
        OnGetText(const_cast<TField&>(*this), text, true);
    return text;
}

QString TField::Text() const {
    QString text = AsString();
    if (OnGetText)
        OnGetText(const_cast<TField&>(*this), text, false);
    return text;
}

// Converts before storing, so a bad value raises here and leaves the buffer as it was.
void TField::SetValue(const QVariant& v) {
    m_dataSet->SetCellValue(m_index, Coerce(m_def.DataType, v));
}
// Takes text as a user types it. An empty entry means null, except in text fields, which store the
// empty string.
void TField::SetAsString(const QString& v) {
    if (v.isEmpty() && !IsText())
        Clear();
    else if (m_def.DataType == TFieldType::Currency || m_def.DataType == TFieldType::Float) {
        // Typed in the user's locale; both types accept what reads as a four-decimal amount.
        const QLocale loc;
        // With a locale that writes 1.234,50 the group separator goes first, leaving "1234,50",
        // which is then parsed with the comma as decimal mark.
        const QString limpo = QString(v).remove(loc.groupSeparator());
        const auto c = Currency::FromText(limpo, loc.decimalPoint().at(0));
        if (!c)
            throw EDatabaseError(u"'%1' is not a valid floating point value"_s.arg(v));
        // For a float the currency parse serves as the check; the value itself is read again as a
        // double, so it does not pass through the fixed-point type.
        if (m_def.DataType == TFieldType::Float)
            SetAsFloat(loc.toDouble(limpo));
        else
            SetAsCurrency(*c);
    } else if (m_def.DataType == TFieldType::DateTime) {
        QDateTime dt = QDateTime::fromString(v, u"dd/MM/yyyy HH:mm:ss"_s);
        // A date without a time fails the first pattern and is read again as midnight. If that
        // fails too, the invalid date leads to the exception below.
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(v, u"dd/MM/yyyy"_s), QTime(0, 0));
        if (!dt.isValid())
            throw EDatabaseError(u"'%1' is not a valid date and time"_s.arg(v));
        SetValue(dt);
    } else
        SetValue(v);
}
void TField::SetAsInteger(qint64 v) {
    SetValue(v);
}
void TField::SetAsCurrency(Currency v) {
    m_dataSet->SetCellValue(m_index, Coerce(m_def.DataType, QVariant::fromValue(v)));
}
void TField::SetAsFloat(double v) {
    SetValue(v);
}
void TField::SetAsDateTime(const QDateTime& v) {
    SetValue(v);
}
void TField::SetAsBoolean(bool v) {
    SetValue(v);
}
void TField::SetAsBytes(const QByteArray& v) {
    SetValue(v);
}
void TField::Clear() {
    m_dataSet->SetCellValue(m_index, QVariant());
}

// ---------------------------------------------------------------- TDataSet

TDataSet::TDataSet(QObject* parent)
    : QObject(parent) {}

TDataSet::~TDataSet() = default;

// Ignores case and returns the first match, or null when there is none.
TField* TDataSet::FindField(const QString& name) const {
    for (const auto& f : m_fields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const {
    TField* f = FindField(name);
    if (!f)
        throw EDatabaseError(u"%1: Field '%2' not found"_s.arg(Name.isEmpty() ? u"DataSet"_s : Name, name));
    return f;
}

// Refused while open, because the columns are built on opening and a later field would have none.
// The returned pointer lasts as long as the dataset, since persistent fields are moved between
// lists and not recreated.
TField* TDataSet::AddField(const TFieldDef& def) {
    if (Active())
        throw EDatabaseError(u"%1: Cannot perform this operation on an open dataset"_s.arg(Name));
    auto f = std::make_unique<TField>(this, def);
    f->m_persistent = true;
    f->m_index = int(m_fields.size());
    m_fields.push_back(std::move(f));
    return m_fields.back().get();
}

bool TDataSet::HasPersistentFields() const {
    return std::any_of(m_fields.begin(), m_fields.end(), [](const auto& f) { return f->m_persistent; });
}

// Rebuilds the field list in the order of the definitions, reusing persistent fields by name, and
// gives each field an empty column. Rows held before are lost.
void TDataSet::SetFieldDefs(const std::vector<TFieldDef>& defs) {
    // Persistent fields keep their objects (formats, handlers) and must all be in the result.
    std::vector<std::unique_ptr<TField>> persistent;
    for (auto& f : m_fields)
        if (f->m_persistent)
            persistent.push_back(std::move(f));
    m_fields.clear();
    for (const TFieldDef& def : defs) {
        // A field already taken leaves a null pointer behind, hence the test on `f`. If a name
        // comes twice in the definitions, the second one gets a new dynamic field.
        auto it = std::find_if(persistent.begin(), persistent.end(), [&](const auto& f) {
            return f && f->FieldName().compare(def.Name, Qt::CaseInsensitive) == 0;
        });
        m_fields.push_back(it != persistent.end() ? std::move(*it) : std::make_unique<TField>(this, def));
    }
    QString missing;
    for (auto& p : persistent) {
        if (!p)
            continue;
        if (missing.isEmpty())
            missing = p->FieldName();
        m_fields.push_back(std::move(p)); // kept, so a later open can still find it
    }
    // Indexes are renewed before the exception, so the list is consistent even on failure. With
    // persistent A and B and definitions C, A, the fields become C, A, B and the error names B.
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->m_index = int(i);
    if (!missing.isEmpty())
        throw EDatabaseError(
            u"%1: Field '%2' not found"_s.arg(Name.isEmpty() ? u"DataSet"_s : Name, missing));
    m_columns.clear();
    for (const auto& f : m_fields) {
        auto col = std::make_unique<dbdetail::Column>();
        // The type comes from the field, not from the definition: a persistent field keeps the
        // type it was declared with.
        col->type = f->DataType();
        m_columns.push_back(std::move(col));
    }
    m_rowCount = 0;
}

// Does nothing when already open. The dataset stays Inactive during BeforeOpen and InternalOpen,
// so reading field values there raises.
void TDataSet::Open() {
    if (Active())
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    try {
        InternalOpen();
    } catch (...) {
        // The state has not changed yet, so clearing the data is enough to leave the dataset
        // closed, with its persistent fields kept for another try.
        DropData();
        throw;
    }
    m_state = TDataSetState::Browse;
    m_recNo = m_rowCount > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_rowCount == 0;
    NotifyChanged();
    emit StateChanged();
    if (AfterOpen)
        AfterOpen(*this);
}

void TDataSet::DropData() {
    m_columns.clear();
    m_rowCount = 0;
    m_recNo = -1;
    m_eof = m_bof = true;
    m_buffer.clear();
    // Dynamic fields disappear with the data; persistent ones are kept with their settings.
    std::erase_if(m_fields, [](const auto& f) { return !f->m_persistent; });
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->m_index = int(i);
}

// Discards an edit that was not posted. InternalClose runs first, while the state and rows are
// still in place.
void TDataSet::Close() {
    if (!Active())
        return;
    InternalClose();
    m_state = TDataSetState::Inactive;
    DropData();
    NotifyChanged();
    emit StateChanged();
}

void TDataSet::CheckActive() const {
    if (!Active())
        throw EDatabaseError(u"%1: Cannot perform this operation on a closed dataset"_s.arg(
            Name.isEmpty() ? u"DataSet"_s : Name));
}

// Called before moves and appends: an open edit is posted, not dropped. If a hook raises in Post,
// the exception also stops the move.
void TDataSet::CheckBrowse() {
    CheckActive();
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        Post();
}

// AfterScroll runs even while controls are disabled; just the signal is postponed.
void TDataSet::Moved() {
    if (AfterScroll)
        AfterScroll(*this);
    if (m_disableCount == 0)
        emit Scrolled(m_recNo);
    else
        m_pendingChange = true;
}

void TDataSet::First() {
    CheckBrowse();
    m_recNo = m_rowCount ? 0 : -1;
    m_bof = true;
    m_eof = m_rowCount == 0;
    Moved();
}

void TDataSet::FetchAll() {
    CheckActive();
    // No row count reaches this number, so slices are read until FetchMore returns false.
    Fetched(std::numeric_limits<int>::max());
}

bool TDataSet::Fetched(int row) {
    const size_t antes = m_rowCount;
    // Several slices may be needed to reach the row; listeners are told once, after the loop.
    while (row >= int(m_rowCount) && FetchMore()) {
    }
    if (m_rowCount != antes)
        NotifyChanged();
    return row < int(m_rowCount);
}

// The rest of the result must be read first, or the last row of the current slice would be taken
// for the end. Eof is set at once, while the cursor stands on a valid row.
void TDataSet::Last() {
    CheckBrowse();
    FetchAll();
    m_recNo = int(m_rowCount) - 1;
    m_eof = true;
    m_bof = m_rowCount == 0;
    Moved();
}

// Moving past the end leaves the cursor where it is and just sets Eof. With three rows, Next on
// row 2 keeps RecNo at 2, so a loop that runs until Eof handles the last row once. AfterScroll
// does not run in that case.
void TDataSet::Next() {
    CheckBrowse();
    if (m_recNo + 1 < int(m_rowCount) || Fetched(m_recNo + 1)) {
        ++m_recNo;
        m_bof = false;
        Moved();
    } else {
        m_eof = true;
    }
}

void TDataSet::Prior() {
    CheckBrowse();
    if (m_recNo > 0) {
        --m_recNo;
        m_eof = false;
        Moved();
    } else {
        m_bof = true;
    }
}

// Stops at either end and tells whether the row changed. MoveBy(5) from row 1 of 4 reaches row 3,
// sets Eof on the next step and returns true.
bool TDataSet::MoveBy(int distance) {
    const int before = m_recNo;
    for (; distance > 0 && !m_eof; --distance)
        Next();
    for (; distance < 0 && !m_bof; ++distance)
        Prior();
    return m_recNo != before;
}

void TDataSet::SetRecNo(int row) {
    CheckBrowse();
    // A row out of range is ignored without an error, though a pending edit has been posted by
    // then.
    if (row < 0 || (row >= int(m_rowCount) && !Fetched(row)))
        return;
    m_recNo = row;
    m_bof = m_eof = false;
    Moved();
}

// Reads the columns directly, past the edit buffer. A row out of range gives null, which covers
// the position -1 of an empty dataset; `field` is not checked.
QVariant TDataSet::StoredValue(int row, int field) const {
    if (row < 0 || size_t(row) >= m_rowCount)
        return {};
    const dbdetail::Column& c = *m_columns[size_t(field)];
    const auto r = size_t(row);
    if (c.UsesIds()) {
        const quint32 id = c.ids[r];
        if (id == 0)
            return {};
        if (c.type == TFieldType::Blob)
            return c.blobs[id - 1];
        return c.pool.Text(id);
    }
    if (c.nulls[r])
        return {};
    switch (c.type) {
    case TFieldType::Float:
        return c.reals[r];
    case TFieldType::Currency:
        return QVariant::fromValue(Currency::FromRaw(c.ints[r]));
    case TFieldType::DateTime:
        return RawToDateTime(c.ints[r]);
    case TFieldType::Boolean:
        return c.ints[r] != 0;
    default:
        return c.ints[r];
    }
}

// The edit buffer wins while editing, unless DisplayTextAt is looking at a row; then the stored
// row is read.
QVariant TDataSet::CellValue(int field) const {
    CheckActive();
    if (InBuffer())
        return m_buffer[size_t(field)];
    return StoredValue(ReadRow(), field);
}

// Writes need Edit or Insert state. They also raise while DisplayTextAt is at work, so an
// OnGetText handler cannot change values from there.
void TDataSet::SetCellValue(int field, const QVariant& v) {
    CheckActive();
    if (!InBuffer())
        throw EDatabaseError(
            u"%1: Dataset not in edit or insert mode"_s.arg(Name.isEmpty() ? u"DataSet"_s : Name));
    m_buffer[size_t(field)] = v;
}

// Stores one value per column and handles both new and existing rows: `row` must be an existing
// one or exactly the next. Values must already have the column's type.
void TDataSet::WriteRow(size_t row, const std::vector<QVariant>& values) {
    for (size_t f = 0; f < m_columns.size(); ++f) {
        dbdetail::Column& c = *m_columns[f];
        const QVariant& v = values[f];
        const bool null = v.isNull() || !v.isValid();
        const bool append = row == c.Count();
        if (c.UsesIds()) {
            quint32 id = 0;
            if (!null) {
                if (c.type == TFieldType::Blob) {
                    // Overwriting adds a new blob too; the previous one stays unreferenced until
                    // the column is cleared.
                    c.blobs.push_back(v.toByteArray());
                    id = quint32(c.blobs.size());
                } else {
                    id = c.pool.Intern(v.toString());
                }
            }
            append ? c.ids.push_back(id) : void(c.ids[row] = id);
            continue;
        }
        if (append)
            c.nulls.push_back(null);
        else
            c.nulls[row] = null;
        if (c.UsesReals()) {
            const double d = null ? 0 : v.toDouble();
            append ? c.reals.push_back(d) : void(c.reals[row] = d);
            continue;
        }
        // A null still stores 0, so that values and null marks stay aligned by row.
        qint64 n = 0;
        if (!null) {
            if (c.type == TFieldType::Currency)
                n = v.value<Currency>().bruto;
            else if (c.type == TFieldType::DateTime)
                n = DateTimeToRaw(v.toDateTime());
            else
                n = v.toLongLong();
        }
        append ? c.ints.push_back(n) : void(c.ints[row] = n);
    }
}

// Opens an all-null buffer. Nothing enters the columns and the cursor does not move until Post, so
// Cancel returns to the same row.
void TDataSet::Append() {
    CheckBrowse();
    m_buffer.assign(m_fields.size(), QVariant());
    m_state = TDataSetState::Insert;
    emit StateChanged();
}

void TDataSet::Edit() {
    CheckActive();
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        return;
    // With no row to edit, editing starts a new one.
    if (m_rowCount == 0) {
        Append();
        return;
    }
    m_buffer.resize(m_fields.size());
    for (size_t f = 0; f < m_fields.size(); ++f)
        m_buffer[f] = StoredValue(m_recNo, int(f));
    m_state = TDataSetState::Edit;
    emit StateChanged();
}

void TDataSet::DoBeforePost() {}

// Does nothing outside Edit and Insert. The checks run while the buffer is still open: handlers
// can fill in fields, and if one raises, the user's edit stays intact.
void TDataSet::Post() {
    CheckActive();
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        return;
    DoBeforePost();
    if (BeforePost)
        BeforePost(*this);
    // A new row goes after the last one read, wherever the cursor was. The count rises after the
    // write, because WriteRow needs the old count as the index of the new row.
    if (m_state == TDataSetState::Insert) {
        WriteRow(m_rowCount, m_buffer);
        ++m_rowCount;
        m_recNo = int(m_rowCount) - 1;
    } else {
        WriteRow(size_t(m_recNo), m_buffer);
    }
    m_eof = m_bof = false;
    m_state = TDataSetState::Browse;
    m_buffer.clear();
    NotifyChanged();
    emit StateChanged();
}

void TDataSet::Cancel() {
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        return;
    m_buffer.clear();
    m_state = TDataSetState::Browse;
    emit StateChanged();
}

// During an insert there is no stored row yet, so deleting just drops the buffer. During an edit
// the changes are dropped and then the stored row is removed.
void TDataSet::Delete() {
    CheckActive();
    if (m_state == TDataSetState::Insert) {
        Cancel();
        return;
    }
    Cancel();
    if (m_rowCount == 0)
        throw EDatabaseError(u"%1: Cannot perform this operation on an empty dataset"_s.arg(Name));
    for (auto& c : m_columns)
        c->Erase(size_t(m_recNo));
    --m_rowCount;
    // The following row moves into the freed place. After deleting the last of three rows the
    // cursor goes from 2 to 1, and after deleting a single row to -1.
    if (m_recNo >= int(m_rowCount))
        m_recNo = int(m_rowCount) - 1;
    m_eof = m_rowCount == 0;
    m_bof = m_recNo <= 0;
    NotifyChanged();
}

// The dataset stays open with its fields; rows, texts and blobs are released.
void TDataSet::EmptyDataSet() {
    CheckActive();
    Cancel();
    for (auto& c : m_columns)
        c->Clear();
    m_rowCount = 0;
    m_recNo = -1;
    m_eof = m_bof = true;
    NotifyChanged();
}

// Adds a row without the buffer or the post hooks. All values are converted before the write, so a
// bad one raises with the columns unchanged.
void TDataSet::AppendRow(const std::vector<std::pair<TField*, QVariant>>& values) {
    CheckBrowse();
    std::vector<QVariant> row(m_fields.size());
    for (const auto& [field, value] : values)
        row[size_t(field->Index())] = Coerce(field->DataType(), value);
    WriteRow(m_rowCount, row);
    ++m_rowCount;
    m_recNo = int(m_rowCount) - 1;
    m_eof = m_bof = false;
    NotifyChanged();
}

void TDataSet::DisableControls() {
    ++m_disableCount;
}

// Calls nest, and just the one that brings the count to 0 sends the postponed signals, one of each
// however many changes came before. An extra call is ignored.
void TDataSet::EnableControls() {
    if (m_disableCount > 0 && --m_disableCount == 0 && m_pendingChange) {
        m_pendingChange = false;
        emit DataSetChanged();
        emit Scrolled(m_recNo);
    }
}

void TDataSet::NotifyChanged() {
    if (m_disableCount > 0)
        m_pendingChange = true;
    else
        emit DataSetChanged();
}

QString TDataSet::DisplayTextAt(int row, int field) const {
    if (!Active() || row < 0 || size_t(row) >= m_rowCount || field < 0 || field >= FieldCount())
        return {};
    // Points the field's reads at `row` without moving the cursor or sending signals. The previous
    // value returns when the scope ends, even if a handler raises.
    const QScopedValueRollback peek(m_peekRow, row);
    return m_fields[size_t(field)]->DisplayText();
}

bool TDataSet::IsNullAt(int row, int field) const {
    return StoredValue(row, field).isNull();
}

size_t TDataSet::ReservedBytes() const {
    size_t n = 0;
    for (const auto& c : m_columns)
        n += c->CapacityBytes();
    return n;
}

// ---------------------------------------------------------------- RowCopier

TDataSet::RowCopier::RowCopier(const TDataSet& source, TDataSet& target)
    : m_source(source)
    , m_target(target) {
    // Columns pair up when both name and type match, since AppendCurrent copies raw storage
    // without conversion. The pairs hold indexes, and the cache holds ids, so a copier must not be
    // used after either dataset is reopened or emptied.
    for (const auto& tf : target.Fields()) {
        const TField* sf = source.FindField(tf->FieldName());
        if (sf && source.m_columns[size_t(sf->Index())]->type == target.m_columns[size_t(tf->Index())]->type)
            m_map.emplace_back(sf->Index(), tf->Index());
    }
    m_idCache.resize(m_map.size());
    // A field found in the source with another type lands here as well and is filled with null.
    for (const auto& tf : target.Fields())
        if (std::none_of(m_map.begin(), m_map.end(), [&](const auto& m) { return m.second == tf->Index(); }))
            m_unmapped.push_back(tf->Index());
}

// Copies column to column without building QVariants. The source must stand on a row; its stored
// values are taken, so an edit not yet posted there is not copied.
void TDataSet::RowCopier::AppendCurrent() {
    m_target.CheckBrowse();
    const auto srow = size_t(m_source.ReadRow());
    const size_t trow = m_target.m_rowCount;
    for (size_t m = 0; m < m_map.size(); ++m) {
        const auto& sc = *m_source.m_columns[size_t(m_map[m].first)];
        auto& tc = *m_target.m_columns[size_t(m_map[m].second)];
        if (sc.UsesIds()) {
            const quint32 sid = sc.ids[srow];
            quint32 tid = 0;
            if (sid != 0) {
                if (sc.type == TFieldType::Blob) {
                    tc.blobs.push_back(sc.blobs[sid - 1]);
                    tid = quint32(tc.blobs.size());
                } else {
                    // Each different source text is interned in the target once, and later rows
                    // reuse its id. A 0 means "not copied yet", which works because Intern does
                    // not return 0.
                    auto& cache = m_idCache[m];
                    if (cache.size() <= sid)
                        cache.resize(sc.pool.Size() + 1, 0);
                    tid = cache[sid];
                    if (tid == 0)
                        tid = cache[sid] = tc.pool.Intern(sc.pool.View(sid));
                }
            }
            tc.ids.push_back(tid);
        } else if (sc.UsesReals()) {
            tc.reals.push_back(sc.reals[srow]);
            tc.nulls.push_back(sc.nulls[srow]);
        } else {
            tc.ints.push_back(sc.ints[srow]);
            tc.nulls.push_back(sc.nulls[srow]);
        }
    }
    // These columns need an entry too: one left shorter than the others would shift its later
    // rows.
    for (const int f : m_unmapped) {
        auto& tc = *m_target.m_columns[size_t(f)];
        if (tc.UsesIds()) {
            tc.ids.push_back(0);
        } else {
            (tc.UsesReals() ? tc.reals.push_back(0) : tc.ints.push_back(0));
            tc.nulls.push_back(1);
        }
    }
    // Each row sends its own change signal, so long copies should hold the target's controls
    // disabled.
    ++m_target.m_rowCount;
    m_target.m_recNo = int(trow);
    m_target.m_eof = m_target.m_bof = false;
    m_target.NotifyChanged();
}
