#pragma once
// A field: one column of a dataset seen through the current row.
#include "Currency.h"
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

class TDataSet;

enum class TFieldType { String, Integer, SmallInt, Currency, Float, DateTime, Memo, Blob, Boolean };

struct TFieldDef {
    QString Name;
    TFieldType DataType = TFieldType::String;
    int Size = 0;
    bool Required = false;
};

class TField {
public:
    using GetTextHandler = std::function<void(TField& sender, QString& text, bool displayText)>;

    TField(TDataSet* dataSet, const TFieldDef& def);

    QString FieldName() const { return m_def.Name; }
    TFieldType DataType() const { return m_def.DataType; }
    int Size() const { return m_def.Size; }
    int Index() const { return m_index; }
    TDataSet* DataSet() const { return m_dataSet; }
    bool IsNumeric() const;
    bool IsText() const { return m_def.DataType == TFieldType::String || m_def.DataType == TFieldType::Memo; }

    QString DisplayFormat;
    QString EditMask;
    QString DisplayLabel; // heading text; the field name when empty
    bool ReadOnly = false;
    bool Required = false;
    bool Visible = true;
    int DisplayWidth = 0; // characters; 0 = from the size
    GetTextHandler OnGetText;

    bool IsNull() const;
    QString AsString() const;
    qint64 AsInteger() const;
    Currency AsCurrency() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;
    QVariant Value() const;
    // The text a grid shows: the handler's when there is one, else the value under DisplayFormat.
    QString DisplayText() const;
    // The text an editor starts from (handler called with displayText = false).
    QString Text() const;
    QString Caption() const { return DisplayLabel.isEmpty() ? m_def.Name : DisplayLabel; }

    void SetAsString(const QString& v);
    void SetAsInteger(qint64 v);
    void SetAsCurrency(Currency v);
    void SetAsFloat(double v);
    void SetAsDateTime(const QDateTime& v);
    void SetAsBoolean(bool v);
    void SetAsBytes(const QByteArray& v);
    void SetValue(const QVariant& v);
    void Clear();

private:
    friend class TDataSet;
    QString FormatValue() const;

    TDataSet* m_dataSet = nullptr;
    TFieldDef m_def;
    int m_index = -1;
    bool m_persistent = false;
};
