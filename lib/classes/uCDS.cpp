/*
 * Adds typed access by column name on top of TClientDataSet. The getters read the current row and
 * turn blank or unreadable numbers into a zero or default value. The setters look the column up,
 * put the row in edit state through Editar and write, but they do not post. The post itself passes
 * through the required-column check in DoBeforePost.
 */
#include "uCDS.h"

#include "uException.h"
#include "uGenerico.h"

using namespace Qt::StringLiterals;

TuCDS::TuCDS(QObject* parent)
    : TClientDataSet(parent) {}

void TuCDS::InternalOpen() {
    const uCursorEspera espera;
    TClientDataSet::InternalOpen();
}

QString TuCDS::GetStr(const QString& campo) const {
    return FieldByName(campo)->AsString().trimmed();
}

// Only a text that is wholly an integer counts: " 12 " gives 12, while "", "3.5" and "12a" give 0.
qint64 TuCDS::GetInt(const QString& campo) const {
    bool ok = false;
    const qint64 v = FieldByName(campo)->AsString().trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

QDateTime TuCDS::GetDT(const QString& campo) const {
    return FieldByName(campo)->AsDateTime();
}

Currency TuCDS::GetCurr(const QString& campo) const {
    const TField* f = FieldByName(campo); // a missing field raises
    try {
        return f->AsCurrency();
    } catch (const EDatabaseError&) {
        return {};
    }
}

bool TuCDS::GetBool(const QString& campo, const QString& texto) const {
    return GetStr(campo).compare(texto, Qt::CaseInsensitive) == 0;
}

// A row already being edited or inserted stays in that state, so several setters in a row build up
// one pending change.
void TuCDS::Editar() {
    if (State() != TDataSetState::Edit && State() != TDataSetState::Insert)
        Edit();
}

void TuCDS::SetStr(const QString& campo, const QString& valor) {
    // The lookup comes first, so a missing column raises before the row enters edit state.
    TField* f = FieldByName(campo);
    Editar();
    f->SetAsString(valor);
}

void TuCDS::SetInt(const QString& campo, qint64 valor) {
    TField* f = FieldByName(campo);
    Editar();
    f->SetAsInteger(valor);
}

void TuCDS::SetDT(const QString& campo, const QDateTime& valor) {
    TField* f = FieldByName(campo);
    Editar();
    f->SetAsDateTime(valor);
}

void TuCDS::SetCurr(const QString& campo, Currency valor) {
    TField* f = FieldByName(campo);
    Editar();
    f->SetAsCurrency(valor);
}

void TuCDS::SetBool(const QString& campo, bool valor, const QString& verdadeiro, const QString& falso) {
    TField* f = FieldByName(campo);
    Editar();
    f->SetAsString(valor ? verdadeiro : falso);
}

void TuCDS::SetNull(const QString& campo) {
    FieldByName(campo)->Clear();
}

void TuCDS::DoBeforePost() {
    for (const auto& f : Fields())
        if (f->Required)
            ErroSistema(f->IsNull(), u"Informe um valor para o campo: "_s + f->FieldName());
}

void TuCDS::Esvazia(TDataSet* dataSet) {
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty())
        return;
    const TControlsDisabled desligados(dataSet);
    dataSet->EmptyDataSet(); // every row, at once
}
