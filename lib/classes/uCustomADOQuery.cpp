/*
 * Runs select statements and edits their text. The first non-empty statement set is kept, and
 * AdicionaCondicao and AbreVazio build on it without changing it. Clause words are searched in a
 * copy whose literals are blanked, and the positions found there are used to cut the real text.
 * Executa keeps a database error for the caller to read, while AbreVazio passes it on.
 */
#include "uCustomADOQuery.h"

#include "uAmbiente.h"
#include <QElapsedTimer>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The text with the inside of every quoted literal blanked (same length), so that clause words
// in a typed value are never taken for the statement's own.
QString ForaDeAspas(QString texto) {
    // The quotes themselves stay, and a doubled quote inside a literal flips the flag twice, so
    // 'D''Or' is still blanked as one literal.
    bool dentro = false;
    for (QChar& c : texto) {
        if (c == u'\'')
            dentro = !dentro;
        else if (dentro)
            c = u' ';
    }
    return texto;
}

} // namespace

TuCustomADOQuery::TuCustomADOQuery(QObject* parent)
    : TADOQuery(parent) {}

TuCustomADOQuery::~TuCustomADOQuery() {
    Close();
}

void TuCustomADOQuery::SQLChanged() {
    // Later statements, such as those set by Executa or AbreVazio, find the text already stored
    // and leave it alone.
    if (m_sqlOriginal.isEmpty()) {
        const QString text = SQLLines().join(u'\n').trimmed();
        if (!text.isEmpty())
            m_sqlOriginal = text;
    }
}

QString TuCustomADOQuery::TextoCampo(const QString& coluna) const {
    return FieldByName(coluna)->AsString().trimmed();
}

bool TuCustomADOQuery::Executa(const QString& texto) {
    m_lastCommand = texto;
    QElapsedTimer timer;
    timer.start();
    Close();
    ClearSQL();
    SetSQL(ComSelect(texto));
    m_excecao.clear();
    {
        const TControlsDisabled desligados(this);
        try {
            Open();
        } catch (const Exception& e) {
            m_excecao = e.Message();
            // Closing after a failure makes Active() false below, and that is what becomes the
            // result.
            Close();
        } catch (const std::exception& e) {
            m_excecao = QString::fromUtf8(e.what());
            Close();
        }
        m_resultado = Active();
    }
    m_tempo = quint32(timer.elapsed());
    return m_resultado;
}

QString TuCustomADOQuery::ComSelect(const QString& texto) {
    // The test looks at the very first six characters, so the text must not begin with blanks.
    // Both "SELECT A from T" and "A from T" end up with a single "select".
    return u"select "_s + (texto.left(6).toUpper() == u"SELECT"_s ? texto.mid(6) : texto);
}

QString TuCustomADOQuery::AdicionaCondicao(const QString& condicao, const QString& texto) const {
    QString cond = condicao.trimmed();
    if (cond.left(3).toLower() == u"and"_s)
        cond = cond.mid(3);
    cond = cond.trimmed();
    if (cond.isEmpty())
        return m_sqlOriginal;
    QString base = texto.isEmpty() ? m_sqlOriginal : texto;
    QString groupTail, orderTail;
    // "group by" is cut first and takes a following "order by" along in its tail; the second
    // search then finds only an ordering without grouping.
    qsizetype pos = ForaDeAspas(base).toLower().indexOf(u"group by"_s);
    if (pos >= 0) {
        groupTail = base.mid(pos);
        base = base.left(pos);
    }
    pos = ForaDeAspas(base).toLower().indexOf(u"order by"_s);
    if (pos >= 0) {
        orderTail = base.mid(pos);
        base = base.left(pos);
    }
    // The brackets keep an "or" inside the new condition from widening the existing filter: "where
    // A=1 order by B" plus "and C=2 or C=3" gives "where A=1 and (C=2 or C=3) order by B", apart
    // from extra blanks.
    cond = TemWhere(base) ? u" and ("_s + cond + u')' : u" where "_s + cond;
    return base + cond + u' ' + groupTail + u' ' + orderTail;
}

bool TuCustomADOQuery::TemWhere(const QString& texto) {
    // Plain positions, 1-based as the original test counts them (0 = absent).
    const QString t = ForaDeAspas(texto).toUpper();
    const qsizetype join = t.indexOf(u"JOIN"_s) + 1;
    const qsizetype where = t.lastIndexOf(u"WHERE"_s) + 1;
    const qsizetype from = t.lastIndexOf(u"FROM"_s) + 1;
    // A where counts only after the last from and the first join. In "select (select max(X) from A
    // where Y=1) from B" it belongs to the inner select, so the answer is false.
    return where > 0 && where > from && where > join;
}

bool TuCustomADOQuery::AbreVazio() {
    Close();
    QString sql = m_sqlOriginal;
    // Clause words count only outside literals and as whole words ("nowhere" is a name).
    const QString lower = ForaDeAspas(sql).toLower();
    static const QRegularExpression where(u"\\bwhere\\b"_s);
    // The condition has to stand before grouping or ordering: "select * from T order by A" becomes
    // "select * from T where 1=2 order by A".
    qsizetype pos = lower.indexOf(u"group by"_s);
    if (pos < 0)
        pos = lower.indexOf(u"order by"_s);
    if (!sql.contains(u"1=2"_s)) {
        const QString cond = lower.contains(where) ? u" and 1=2 "_s : u" where 1=2 "_s;
        if (pos >= 0)
            sql.insert(pos, cond);
        else
            sql += cond;
    }
    SetSQL(sql);
    try {
        Open();
    } catch (const Exception& e) {
        if (Ambiente)
            Ambiente->AvisaDesenvolvedor(Name + u" - "_s + e.Message(), SQLText());
        throw;
    }
    return Active();
}
