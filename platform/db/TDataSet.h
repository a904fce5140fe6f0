#pragma once
// A Delphi-style dataset: rows held in typed column vectors (texts that repeat interned per column),
// a current row, navigation, and editing for in-memory tables. Grids read it through
// TDataSource/TDataSetModel; DisableControls/EnableControls batch their refreshes.
#include "DbError.h"
#include "TField.h"
#include <QObject>
#include <QString>
#include <memory>
#include <string_view>
#include <vector>

enum class TDataSetState { Inactive, Browse, Edit, Insert };

namespace dbdetail {

// UTF-8 texts of one column in one buffer; id 0 is null. Equal texts share an id through an
// open-addressing index until the column turns out to hold mostly different texts (codes,
// numbers): from then on texts are only appended, which saves hashing and the index.
class StringPool {
public:
    StringPool();
    quint32 Intern(std::string_view bytes);
    bool Interning() const { return m_interning; }
    void StopInterning();
    quint32 Intern(const QString& text) {
        const QByteArray u = text.toUtf8();
        return Intern(std::string_view(u.constData(), size_t(u.size())));
    }
    std::string_view View(quint32 id) const {
        return std::string_view(m_bytes.data() + m_offsets[id], m_offsets[id + 1] - m_offsets[id]);
    }
    QString Text(quint32 id) const;
    size_t Size() const { return m_offsets.size() - 1; }
    // Empties the pool and gives its memory back.
    void Clear();
    size_t CapacityBytes() const;

private:
    void Grow();
    quint32 Append(std::string_view bytes);
    std::string m_bytes;
    std::vector<quint32> m_offsets; // id -> start in m_bytes; one extra entry for the end
    // Hash in the high half, id in the low one, 0 = empty; size is a power of two. The hash
    // beside the id spares a second random read per probe in a large column.
    std::vector<quint64> m_slots;
    quint32 m_last = 0;
    bool m_interning = true;
    quint32 m_lookups = 0; // texts interned so far, to judge whether they repeat
};

struct Column {
    TFieldType type = TFieldType::String;
    std::vector<qint64> ints;  // integers, currency (raw), date-time (ms since 0001-01-01), booleans
    std::vector<double> reals; // floating point
    std::vector<quint32> ids;  // texts: pool ids; blobs: index + 1; 0 = null
    std::vector<quint8> nulls; // for ints/reals
    StringPool pool;
    std::vector<QByteArray> blobs;

    bool UsesIds() const;
    bool UsesReals() const { return type == TFieldType::Float; }
    size_t Count() const;
    // Empties the column and gives its memory back: a large result followed by a small one
    // must not keep the first one's room.
    void Clear();
    size_t CapacityBytes() const;
    void Erase(size_t row);
};

} // namespace dbdetail

class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* parent = nullptr);
    ~TDataSet() override;

    QString Name; // component name, used in messages

    // Lifecycle
    void Open();
    void Close();
    bool Active() const { return m_state != TDataSetState::Inactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return m_state; }

    // Navigation
    void First();
    void Last();
    void Next();
    void Prior();
    bool MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return RecordCount() == 0; }
    // The rows read so far: a dataset that reads its result in slices has the rest to come
    // (Next reads it as the rows run out; FetchAll reads it at once).
    int RecordCount() const { return int(m_rowCount); }
    void FetchAll();
    int RecNo() const { return m_recNo; } // 0-based, -1 when empty
    void SetRecNo(int row);

    // Fields
    const std::vector<std::unique_ptr<TField>>& Fields() const { return m_fields; }
    int FieldCount() const { return int(m_fields.size()); }
    TField* FindField(const QString& name) const;
    TField* FieldByName(const QString& name) const; // raises EDatabaseError when missing
    // Fields kept across Close/Open: their formats and handlers stay attached.
    TField* AddField(const TFieldDef& def);
    bool HasPersistentFields() const;

    // Editing (in-memory tables)
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void EmptyDataSet();

    // Data links
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // Values of any row without moving the current one (grid models read cells this way).
    QString DisplayTextAt(int row, int field) const;
    bool IsNullAt(int row, int field) const;
    QVariant ValueAt(int row, int field) const { return StoredValue(row, field); }
    // Bytes the rows hold reserved, capacity included (what emptying must give back).
    size_t ReservedBytes() const;

    // Hooks
    std::function<void(TDataSet&)> BeforeOpen, AfterOpen, BeforePost, AfterScroll;

    // Fast copy of rows from another dataset by column name (mapping made once).
    class RowCopier {
    public:
        RowCopier(const TDataSet& source, TDataSet& target);
        // Appends the source's current row to the target as a posted row.
        void AppendCurrent();

    private:
        const TDataSet& m_source;
        TDataSet& m_target;
        std::vector<std::pair<int, int>> m_map;      // source field, target field
        std::vector<std::vector<quint32>> m_idCache; // per mapping: source id -> target id
        std::vector<int> m_unmapped;                 // target fields the source lacks: null
    };
    // Appends a posted row with the given texts by field name; other fields null.
    void AppendRow(const std::vector<std::pair<TField*, QVariant>>& values);

signals:
    void DataSetChanged(); // rows or fields changed as a whole
    void RecordChanged(int row);
    void Scrolled(int row);
    void StateChanged();

protected:
    // Subclasses fill rows here (queries fetch, client datasets create).
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Reads more of the result into the rows; false when nothing more came.
    virtual bool FetchMore() { return false; }
    virtual void DoBeforePost();

    // Row storage for subclasses.
    void SetFieldDefs(const std::vector<TFieldDef>& defs);
    dbdetail::Column& ColumnAt(int field) { return *m_columns[size_t(field)]; }
    void SetRowCount(size_t n) { m_rowCount = n; }
    void NotifyChanged();

private:
    friend class TField;
    int ReadRow() const { return m_peekRow >= 0 ? m_peekRow : m_recNo; }
    bool InBuffer() const {
        return m_peekRow < 0 && (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert);
    }
    QVariant StoredValue(int row, int field) const;
    QVariant CellValue(int field) const; // current row or edit buffer
    void SetCellValue(int field, const QVariant& v);
    void WriteRow(size_t row, const std::vector<QVariant>& values);
    void CheckActive() const;
    void DropData();
    void CheckBrowse();
    // Whether `row` is there, reading more of the result when it is not yet.
    bool Fetched(int row);
    void Moved();

    std::vector<std::unique_ptr<TField>> m_fields;
    std::vector<std::unique_ptr<dbdetail::Column>> m_columns;
    size_t m_rowCount = 0;
    int m_recNo = -1;
    mutable int m_peekRow = -1;
    bool m_eof = true;
    bool m_bof = true;
    TDataSetState m_state = TDataSetState::Inactive;
    std::vector<QVariant> m_buffer;
    int m_disableCount = 0;
    bool m_pendingChange = false;
};

// Holds back the refreshes of a dataset's controls while it lives (DisableControls, and
// EnableControls however the scope is left). A null dataset is left alone.
class TControlsDisabled {
public:
    explicit TControlsDisabled(TDataSet* ds)
        : m_ds(ds) {
        if (m_ds)
            m_ds->DisableControls();
    }
    ~TControlsDisabled() {
        if (m_ds)
            m_ds->EnableControls();
    }
    Q_DISABLE_COPY_MOVE(TControlsDisabled)

private:
    TDataSet* m_ds = nullptr;
};
