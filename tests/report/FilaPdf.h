#pragma once
// A print queue of the test's own: a cupsd on a socket in a temporary folder, its default queue
// "Catalogo" a cups-pdf printer that writes each job as a PDF into that folder.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class FilaPdf {
public:
    FilaPdf(); // Erro() tells why the queue could not be set up
    ~FilaPdf();
    FilaPdf(const FilaPdf&) = delete;
    FilaPdf& operator=(const FilaPdf&) = delete;

    QString Erro() const { return m_erro; }
    // What CUPS_SERVER must say for a client to print here.
    QString Servidor() const;
    // Waits for the queue to finish its jobs and answers the PDF files it wrote since the last
    // call; fails the test when nothing came in time.
    QStringList Impressos();

private:
    QString Comando(const QString& programa, const QStringList& argumentos); // standard output
    QTemporaryDir m_pasta;
    QString m_ajustes; // cups-pdf's settings for this queue (it reads them from /etc/cups only)
    qint64 m_pid = 0;
    QStringList m_vistos;
    QString m_erro;
};
