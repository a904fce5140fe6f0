#pragma once
// The date edit: day/month/year and the weekday's short name, H for today, + and - for the
// next and previous day, two-digit years completed on exit.
#include "uEdit.h"
#include <QDate>

class TuData : public TuEdit {
    Q_OBJECT
public:
    explicit TuData(QWidget* parent = nullptr);

    // 1 January 1900 stands for no date.
    static QDate SemData() { return QDate(1900, 1, 1); }
    bool FocaDoisDigitos = true;

    QDate Data() const { return m_data; }
    int Ano() const { return m_data.year(); }
    int Mes() const { return m_data.month(); }
    int Dia() const { return m_data.day(); }
    // Last day of the date's month.
    int UltimoDia() const { return m_data.daysInMonth(); }

    void Hoje() { DefineData(QDate::currentDate()); }
    // Stores the date only when it is a real one; the text is rewritten either way.
    bool DefineData(int ano, int mes, int dia);
    bool DefineData(const QDate& data);
    // A text written "mm/dd/yyyy".
    bool DefineData(const QString& mmddyyyy);
    // Whole months first (the day lowered to fit the month), then days plus seven per week.
    void SomaData(int dias, int meses = 0, int semanas = 0);

    // A year below 100: 1960 to 1999 above 59, 2000 to 2059 otherwise.
    static int CompletaAno(int ano) { return ano >= 100 ? ano : ano > 59 ? 1900 + ano : 2000 + ano; }

protected:
    bool TeclaPropria(QKeyEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool ValidaSaida() override;

private:
    void EscreveTexto();
    // The day, month and year fields as shown, blanks included.
    QString Campo(int inicio, int tamanho) const { return displayText().mid(inicio, tamanho); }
    bool CamposVazios() const;

    QDate m_data;
    int m_posicaoAnterior = -1;
};
