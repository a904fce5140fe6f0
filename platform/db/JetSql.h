#pragma once
// Statements are written in Jet SQL; this is the one place that turns them into SQLite's
// dialect. Quoted text is never touched.
#include <QString>
#include <QStringList>

namespace JetSql {

struct Traducao {
    QString sql;
    QStringList parametros; // declared parameters in the order of their "?" placeholders
};

// - #dd/mm/yyyy# and #dd/mm/yyyy hh:nn[:ss]# become 'yyyy-mm-dd hh:mm:ss' (how dates are stored);
// - ":name" of a declared parameter becomes a positional placeholder;
// - Jet's "&" concatenation and the double-quoted text literals become SQLite's "||" and '...'.
Traducao ParaSQLite(const QString& jet, const QStringList& parametrosDeclarados = {});

} // namespace JetSql
