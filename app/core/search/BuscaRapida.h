#pragma once
// The quick number search ("Busca rápida"): one index over the three kinds of number, QAV's own
// item codes, the automakers' part numbers and the other makers' numbers, keyed by the number
// with its punctuation, blanks and case taken out, so that "BD-5555", "bd 5555" and "BD5555"
// are one number. Built once from the catalogue and answered from memory, by prefix.
#include <QAbstractTableModel>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class TADOConnection;

class TBuscaRapida {
public:
    enum class Tipo : quint8 { CodigoQAV, Montadora, Fabricante };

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
    // the index is then left empty. A stop asked for through `parar` leaves it empty too.
    void Constroi(TADOConnection& conexao, const std::stop_token& parar = {});
    bool Construido() const { return m_construido; }
    void Descarta();
    qsizetype Tamanho() const { return qsizetype(m_entradas.size()); }
    // Bytes held by the index, for the benchmark.
    size_t Memoria() const;

    // The entries whose normalised number starts with the normalised text, the whole number
    // first, then in the order of the normalised numbers: positions [first, second). An empty
    // normalised text finds nothing.
    std::pair<qsizetype, qsizetype> Faixa(QStringView texto) const;
    TResultado Resultado(qsizetype posicao) const;
    // Faixa's entries, at most `limite` of them; `total` gets how many there are in all.
    QList<TResultado> Procura(const QString& texto, int limite, qsizetype* total = nullptr) const;

    // The kind as a row shows it: "Código QAV" in the language at `lingua` (0 to 2), else the
    // automaker's or maker's name.
    static QString TextoTipo(const TResultado& r, int lingua);
    // The texts that may be the widest of each column (number, kind, item), for sizing a list
    // once: the longest numbers and items, every owner, and the QAV kind in `lingua`.
    QStringList MaisLargos(int coluna, int lingua) const;

private:
    // Hundreds of thousands of numbers, read and sorted on every opening: each number's key, text
    // and item lie together in one UTF-8 buffer (its byte order is the code points' order, so a
    // prefix of the key is a prefix of its bytes), owners in a table of their own. The entry
    // holds the key's first bytes, so that the sort's comparisons seldom leave it.
    struct Entrada {
        quint64 inicio[2]; // the key's first 16 bytes, big-endian, zero-padded
        quint32 texto;     // offset in m_textos: three 16-bit lengths, then key, number, item
        quint16 dono;      // index in m_donos
        Tipo tipo;
        bool longa; // the key goes on past `inicio`
    };
    struct Textos {
        std::string_view chave, numero, item;
    };
    Textos Le(const Entrada& e) const;

    std::vector<Entrada> m_entradas; // ordered by key, kind, owner, item, number
    std::string m_textos;
    std::vector<QString> m_donos;
    QStringList m_largos[2]; // the longest numbers and items
    bool m_construido = false;
};

// The index of the open catalogue, built on a thread of its own through a connection of its own,
// so that opening or replacing a catalogue never makes the window wait: it follows the
// connection, building when it opens and dropping the index before it closes.
class TBuscaRapidaPreparada : public QObject {
    Q_OBJECT
public:
    enum class Estado { Vazio, Preparando, Pronto };

    explicit TBuscaRapidaPreparada(QObject* parent = nullptr);
    ~TBuscaRapidaPreparada() override; // stops the build and waits for it

    // Builds for the connection's file now if it is open, and again each time it opens.
    void Acompanha(TADOConnection& conexao);
    // Starts building the index of the SQLite file `banco`; the index held so far is dropped.
    void Prepara(const QString& banco);
    // Stops the build and drops the index.
    void Descarta();

    Estado estado() const { return m_estado; }
    // The ready index (an empty one when the catalogue could not be read); null until then.
    std::shared_ptr<const TBuscaRapida> Indice() const { return m_indice; }

    // "Preparando a busca…" in the language at `lingua`: what a key typed too early shows.
    static QString TextoPreparando(int lingua);

signals:
    // The state changed: preparing, ready or empty.
    void Mudou();

private:
    void Para();

    std::jthread m_trabalho;
    std::shared_ptr<const TBuscaRapida> m_indice;
    Estado m_estado = Estado::Vazio;
    quint64 m_geracao = 0; // a build's answer counts only while no later one was started
};

// The suggestions of one typed text as a table over the index's entries: number, kind, item.
// Nothing is copied; cells are read when a view asks. Instead of the entries it can show one
// notice row (the index is still being prepared).
class TBuscaRapidaModelo : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TBuscaRapidaModelo(QObject* parent = nullptr);

    // The entries of `texto` in `indice`, at most `limite` of them.
    void Mostra(std::shared_ptr<const TBuscaRapida> indice, QStringView texto, int limite);
    void MostraAviso(const QString& aviso);
    void Limpa();
    void DefineLingua(int lingua);
    bool Aviso() const { return !m_aviso.isEmpty(); }
    // The QAV item of a row; empty for the notice or a row outside.
    QString Item(int linha) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::shared_ptr<const TBuscaRapida> m_indice;
    qsizetype m_inicio = 0, m_linhas = 0;
    QString m_aviso;
    int m_lingua = 0;
};
