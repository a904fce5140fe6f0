#pragma once
// The quick number search ("Busca rápida"): one index over the three kinds of number, QAV's own
// item codes, the automakers' part numbers and the other makers' numbers, keyed by the number
// with its punctuation, blanks and case taken out, so that "BD-5555", "bd 5555" and "BD5555"
// are one number. Built once from the catalogue and answered from memory, by prefix.
#include <QList>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

class TADOConnection;

class TBuscaRapida {
public:
    enum class Tipo { CodigoQAV, Montadora, Fabricante };

    struct TResultado {
        QString numero; // as the catalogue stores it
        Tipo tipo = Tipo::CodigoQAV;
        QString dono; // the automaker's or the other maker's name; empty for a QAV code
        QString item; // the QAV item the number leads to
    };

    // The letters and digits of the text, upper-cased; everything else is dropped. A leading
    // zero stays: "0123" and "123" are different numbers.
    static QString Normaliza(QStringView texto);

    // Reads every number of the catalogue; raises EDatabaseError when a statement fails, and
    // the index is then left empty.
    void Constroi(TADOConnection& conexao);
    bool Construido() const { return m_construido; }
    void Descarta();
    qsizetype Tamanho() const { return qsizetype(m_entradas.size()); }
    // Bytes held by the index, for the benchmark.
    size_t Memoria() const;

    // The entries whose normalised number starts with the normalised text, the whole number
    // first, then in the order of the normalised numbers; at most `limite` of them. `total` gets
    // how many there are in all. An empty normalised text finds nothing.
    QList<TResultado> Procura(const QString& texto, int limite, qsizetype* total = nullptr) const;

    // The kind as a row shows it: "Código QAV" in the language at `lingua` (0 to 2), else the
    // automaker's or maker's name.
    static QString TextoTipo(const TResultado& r, int lingua);

private:
    // Hundreds of thousands of numbers: texts live in two UTF-8 buffers (its byte order is the
    // code points' order, so a prefix of the key is a prefix of its bytes), items and owners in
    // tables of their own.
    struct Entrada {
        quint32 chave, numero;       // offsets in m_chaves, m_numeros
        quint16 chaveTam, numeroTam; // lengths in bytes
        quint32 item;                // index in m_itens
        quint16 dono;                // index in m_donos
        Tipo tipo;
    };
    std::string_view Chave(const Entrada& e) const { return {m_chaves.data() + e.chave, e.chaveTam}; }
    TResultado Resultado(const Entrada& e) const;

    std::vector<Entrada> m_entradas; // ordered by key, kind, owner, number
    std::string m_chaves, m_numeros;
    std::vector<QString> m_itens, m_donos;
    bool m_construido = false;
};
