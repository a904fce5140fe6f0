/*
 * Keeps a date beside its masked text and rewrites the text from the date whenever a new one is
 * set. Keys and typed digits end in DefineData, which stores only real dates and then calls
 * EscreveTexto. Typed digits are not read until ValidaSaida runs on leaving. The fields are cut
 * from the shown text by position, so the mask and those positions must change together.
 */
#include "uData.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

TuData::TuData(QWidget* parent)
    : TuEdit(parent) {
    // The mask shows day at 0, month at 3, year at 6 and the weekday at 10. It must be set before
    // Hoje writes the first date.
    SetEditMask(u"!99/99/9999>l<ll;0; "_s);
    resize(120, height());
    Hoje();
}

bool TuData::CamposVazios() const {
    return (Campo(0, 2) + Campo(3, 2) + Campo(6, 4)).trimmed().isEmpty();
}

void TuData::EscreveTexto() {
    if (m_data != SemData()) {
        QString dia;
        // Short names may carry a dot, as in "ter.", and the mask has room for three letters. 5
        // March 2024 is written as "05032024ter"; the mask adds the slashes and the capital.
        for (QChar c : locale().dayName(m_data.dayOfWeek(), QLocale::ShortFormat))
            if (c.isLetter() && dia.size() < 3)
                dia += c;
        setText(m_data.toString(u"ddMMyyyy"_s) + dia);
    }
    AtualizaDescricao();
}

bool TuData::DefineData(int ano, int mes, int dia) {
    if (ano < 100 && !CamposVazios())
        ano = CompletaAno(ano);
    const QDate d(ano, mes, dia);
    // An impossible date such as 31/02 leaves m_data as it was, and the text goes back to it.
    if (d.isValid())
        m_data = d;
    EscreveTexto();
    return d.isValid();
}

bool TuData::DefineData(const QDate& data) {
    return DefineData(data.year(), data.month(), data.day());
}

bool TuData::DefineData(const QString& mmddyyyy) {
    const QDate d = QDate::fromString(mmddyyyy.trimmed(), u"MM/dd/yyyy"_s);
    return d.isValid() ? DefineData(d) : (EscreveTexto(), false);
}

void TuData::SomaData(int dias, int meses, int semanas) {
    // One month and one day after 31 January 2024 is 1 March: the month step stops at 29 February,
    // then the day is added.
    DefineData(m_data.addMonths(meses).addDays(dias + 7 * qint64(semanas)));
}

bool TuData::TeclaPropria(QKeyEvent* e) {
    // Shift is ignored because "+" needs it on many keyboards. With Ctrl or Alt the key is left to
    // the normal handling.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_H:
        Hoje();
        return true;
    case Qt::Key_Plus:
        SomaData(1);
        return true;
    case Qt::Key_Minus:
        SomaData(-1);
        return true;
    default:
        return false;
    }
}

void TuData::keyPressEvent(QKeyEvent* e) {
    // After the day and month, a caret that jumped into the year goes on past its first digits.
    if (FocaDoisDigitos && m_posicaoAnterior == 4 && cursorPosition() == 7)
        setCursorPosition(9);
    m_posicaoAnterior = cursorPosition();
    TuEdit::keyPressEvent(e);
}

bool TuData::ValidaSaida() {
    // No digits at all is a valid exit meaning no date; the weekday letters don't count.
    if (CamposVazios()) {
        m_data = SemData();
        clear();
        return true;
    }
    bool okDia = false, okMes = false, okAno = false;
    const int dia = Campo(0, 2).trimmed().toInt(&okDia);
    const int mes = Campo(3, 2).trimmed().toInt(&okMes);
    const int ano = Campo(6, 4).trimmed().toInt(&okAno);
    if (!okDia || !okMes || !okAno)
        return false;
    // The year is completed before the check, so "24" is tested and stored as 2024.
    const QDate d(CompletaAno(ano), mes, dia);
    if (!d.isValid())
        return false;
    DefineData(d);
    return true;
}
