#pragma once
// The catalogue update of the common frame, without its window: the connection test, the date
// check, the download to "catalogo.zip" (or of a delta from the open edition, applied to a copy)
// and the swap of the catalogue. Everything runs on
// events; the window answers the few questions (messages, the proxy dialog, the progress) through
// TJanelaAtualizacao and learns the end from Terminou.
#include "Substituicao.h"
#include "THttpCli.h"
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>

class QJsonObject;

class Tdm;
class uArquivo;
class TCofre;

// Splits a body into lines at CR, LF or CR LF (one break); text after the last break is a line.
void DivideLinhas(const QByteArray& buffer, QStringList& linhas);

// What the window does for the update.
class TJanelaAtualizacao {
public:
    virtual ~TJanelaAtualizacao() = default;
    virtual void Informacao(const QString& texto) = 0;
    // The proxy dialog over the update's four proxy fields; true when confirmed.
    virtual bool PedeProxy() = 0;
    virtual void AbreProgresso(const QString& atividade) = 0;
    // `total` is -1 when the server announces no length.
    virtual void Progresso(qint64 recebido, qint64 total) = 0;
    virtual void FechaProgresso() = 0;
    // The swap runs (no progress to show, but a busy cursor).
    virtual void Ocupado(bool sim) = 0;
};

struct TConexao {
    bool conectado = false;
    bool viaProxy = false;
};

class TAtualizacao : public QObject {
    Q_OBJECT
public:
    TAtualizacao(Tdm& dm, TJanelaAtualizacao& janela, QObject* parent = nullptr);
    ~TAtualizacao() override;

    QString ProxyPorta;
    QString ProxyHost;
    QString ProxySenha; // in the clear only while in memory
    QString ProxyUsuario;
    bool UsaProxy = false;

    // Tests and tools point these elsewhere.
    std::function<TConexao(const QUrl& servidor)> TesteConexao = ConexaoDoSistema;
    int TempoLimiteMs = 30000;
    qint64 LimiteExtracao = qint64(4) << 30;
    // Handed the old catalogue after a successful swap, before it is removed.
    std::function<void(const QString& antigo)> AntesDeApagarAntigo;
    // Where the open catalogue's content hash is kept between updates: the user's cache folder.
    QString PastaCache;

    // Reads the proxy settings (the password from the keyring when the file holds none).
    void CarregaProxy();
    // The button's work: check, then download and swap when the server has a later edition.
    void Inicia();
    bool Ativa() const { return m_ativa; }
    // Stops a running download; the catalogue stays as it is.
    void Cancela();

    bool TestaConexao();

    // The update server: setting SERVIDOR of section QAV beside the program, read at each check.
    QString Servidor() const;
    static QString ServidorPadrao();
    // The maker's public key (its base64 line) that signs the editions: setting CHAVE of section
    // QAV beside the program; and whether an edition the server offers unsigned is refused.
    QString Chave() const;
    static QString ChavePadrao();
    bool ExigeAssinatura() const;
    static TConexao ConexaoDoSistema(const QUrl& servidor);
    // The swap over the data module's folder, archive, connection and catalogue check.
    static TSubstituicao::Opcoes OpcoesSubstituicao(Tdm& dm);
    // The first line of the date service's answer, read day first, with an optional time.
    static QDateTime LeData(const QString& linha);

    static const QString CaminhoData, CaminhoArquivo, CaminhoManifesto;

signals:
    // The update ended; `substituiu` when the catalogue file was swapped (the lists and dates
    // are read again), `reconectado` when the connection is open after a swap attempt.
    void Terminou(bool substituiu, bool reconectado);

private:
    void VerificaAtualizacao();
    void DataRecebida(bool ok);
    void BaixaAtualizacao();
    void ManifestoRecebido(bool ok);
    void AssinaturaRecebida(bool ok);
    // A download to `arquivo`, with the progress window.
    void Baixa(const QString& caminho, void (TAtualizacao::*resposta)(bool), const QString& arquivo);
    void BaixaArquivo();
    void ArquivoRecebido(bool ok);
    // The delta the signed manifest offers from the open catalogue's content, if any.
    void EscolheDelta(const QJsonObject& manifesto);
    void DeltaRecebido(bool ok);
    // The delta cannot be used: the whole archive instead, and a line in the last message.
    void DesisteDoDelta(const QString& motivo);
    // Swaps `novo` (empty: the archive's catalogue) in and tells the user; false, with nothing
    // said and the catalogue untouched, when a delta's edition fails the check.
    bool Substitui(const QString& novo = {});
    // A check of the edition failed: one message, the catalogue untouched.
    void Recusa(const QString& motivo);
    void Pede(const QString& caminho, void (TAtualizacao::*resposta)(bool), const QString& arquivo = {});
    void SalvaProxy(const std::function<void()>& depois);
    // The failed request's message, by its cause, in the interface language.
    QString MensagemFalha() const;
    void FalhaConexao(void (TAtualizacao::*repete)());
    void Fim(bool substituiu = false, bool reconectado = true);
    net::Pedido Pedido(const QString& caminho) const;
    // The settings files' folders: the data module's.
    const uArquivo& Pastas() const;

    Tdm& m_dm;
    TJanelaAtualizacao& m_janela;
    net::THttpCli* m_http = nullptr;
    TCofre* m_cofre = nullptr;
    QUrl m_servidor;
    QString m_mascara; // the salt's letters, setting MASCARA
    qint64 m_recebido = 0;
    qint64 m_total = -1;
    QByteArray m_manifesto;
    // What the signed manifest says of the archive; -1: no manifest, the archive goes unchecked.
    qint64 m_tamanhoEsperado = -1;
    QByteArray m_sha256Esperado;
    QByteArray m_conteudoEsperado; // the new edition's content hash, from the signed manifest
    struct Delta {
        QString caminho; // on the server
        qint64 tamanho = -1;
        QByteArray sha256;
        QByteArray base;       // the open catalogue's content hash
        QByteArray identidade; // the file's, when that hash was read
    } m_delta;
    QString m_notaDelta; // the last message's line on the delta
    bool m_ativa = false;
    bool m_baixando = false;
};
