#pragma once
// In-memory table with typed getters and setters by column name, a required-column check
// before posting and a wait cursor while it opens.
#include "TClientDataSet.h"

class TuCDS : public TClientDataSet {
    Q_OBJECT
public:
    explicit TuCDS(QObject* parent = nullptr);

    bool uDetalheManual = false; // nested tables are not used by the catalogue
    QString UltimoErro;          // free for callers

    QString GetStr(const QString& campo) const;
    qint64 GetInt(const QString& campo) const;
    QDateTime GetDT(const QString& campo) const;
    Currency GetCurr(const QString& campo) const;
    TField* GetField(const QString& campo) const { return FieldByName(campo); }
    bool GetBool(const QString& campo, const QString& texto) const;

    void SetStr(const QString& campo, const QString& valor);
    void SetInt(const QString& campo, qint64 valor);
    void SetDT(const QString& campo, const QDateTime& valor);
    void SetCurr(const QString& campo, Currency valor);
    void SetBool(const QString& campo, bool valor, const QString& verdadeiro, const QString& falso);
    void SetNull(const QString& campo);

    // Deletes every row of any open dataset, with its controls switched off meanwhile.
    static void Esvazia(TDataSet* dataSet);

protected:
    void DoBeforePost() override;
    void InternalOpen() override;

private:
    void Editar();
};
