/*
 * Rewrites a Jet statement as SQLite text in one left-to-right pass over its characters. Quoted
 * text and bracketed names are taken whole, so a #, & or : inside them is never read as syntax.
 * Outside them dates, concatenation and declared parameters are rewritten, and what matches no
 * rule is copied as it stands.
 */
#include "JetSql.h"

#include <QDate>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace JetSql {

namespace {

// "#31/12/2005#" or "#1/1/2005 10:30#": day/month/year with an optional time.
bool LerData(const QString& body, QString& out) {
    static const QRegularExpression re(
        u"^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"_s);
    const auto m = re.match(body);
    if (!m.hasMatch())
        return false;
    // The captures come as day, month, year and QDate takes them the other way round; 31/02/2005
    // passes the pattern and is refused here.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return false;
    // A part that was not written is captured as empty text and converts to 0, so a date alone
    // means midnight: 1/1/2005 gives '2005-01-01 00:00:00'.
    const int h = m.captured(4).toInt();
    const int mi = m.captured(5).toInt();
    const int s = m.captured(6).toInt();
    if (h > 23 || mi > 59 || s > 59)
        return false;
    out = u"'%1 %2:%3:%4'"_s.arg(d.toString(u"yyyy-MM-dd"_s))
              .arg(h, 2, 10, QChar(u'0'))
              .arg(mi, 2, 10, QChar(u'0'))
              .arg(s, 2, 10, QChar(u'0'));
    return true;
}

bool IsIdentChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

Traducao ParaSQLite(const QString& jet, const QStringList& parametrosDeclarados) {
    Traducao t;
    QString& out = t.sql;
    out.reserve(jet.size() + 16);
    const qsizetype n = jet.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = jet[i];
        if (c == u'\'') { // quoted text, '' inside
            qsizetype j = i + 1;
            while (j < n) {
                if (jet[j] == u'\'') {
                    if (j + 1 < n && jet[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // With no closing quote j ends at n, and the min keeps the slice within the text.
            out += QStringView(jet).mid(i, std::min(j, n - 1) - i + 1);
            i = j;
            continue;
        }
        if (c == u'"') { // Jet text literal in double quotes
            qsizetype j = i + 1;
            QString body;
            while (j < n) {
                if (jet[j] == u'"') {
                    if (j + 1 < n && jet[j + 1] == u'"') {
                        body += u'"';
                        j += 2;
                        continue;
                    }
                    break;
                }
                body += jet[j++];
            }
            // Doubled double quotes were halved above and single ones are doubled here: "d'água"
            // becomes 'd''água'.
            out += u'\'' + QString(body).replace(u"'"_s, u"''"_s) + u'\'';
            i = j;
            continue;
        }
        if (c == u'[') { // bracketed name, passed through
            const qsizetype j = jet.indexOf(u']', i + 1);
            const qsizetype stop = j < 0 ? n - 1 : j;
            out += QStringView(jet).mid(i, stop - i + 1);
            i = stop;
            continue;
        }
        if (c == u'#') {
            const qsizetype j = jet.indexOf(u'#', i + 1);
            QString literal;
            // A # that opens no valid date falls through and is copied as an ordinary character.
            if (j > i && LerData(jet.mid(i + 1, j - i - 1), literal)) {
                out += literal;
                i = j;
                continue;
            }
        }
        if (c == u'&') {
            out += u"||"_s;
            continue;
        }
        if (c == u':' && i + 1 < n && (jet[i + 1].isLetter() || jet[i + 1] == u'_') &&
            (i == 0 || !IsIdentChar(jet[i - 1]))) {
            qsizetype j = i + 1;
            while (j < n && IsIdentChar(jet[j]))
                ++j;
            const QString name = jet.mid(i + 1, j - i - 1);
            const auto declared =
                std::find_if(parametrosDeclarados.begin(), parametrosDeclarados.end(),
                             [&](const QString& p) { return p.compare(name, Qt::CaseInsensitive) == 0; });
            if (declared != parametrosDeclarados.end()) {
                t.parametros << *declared;
                // The number is the length of the list just extended, so a name used twice gets ?1
                // and ?2 and two entries in the list.
                out += u'?' + QString::number(t.parametros.size());
                // The loop adds one, so i stops on the name's last character and the one after it
                // is still read.
                i = j - 1;
                continue;
            }
        }
        out += c;
    }
    return t;
}

} // namespace JetSql
