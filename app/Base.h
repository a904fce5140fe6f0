#pragma once
// The catalogue's common frame: header (logo, title, close link), a gradient client area that
// derived windows fill through Conteudo(), and the footer (web link, "Lançamentos", the date of
// the last catalogue update, "Atualizar catálogo", the credit picture).
#include "Atualizacao.h"
#include "uAparencia.h"
#include "uForm.h"
#include <QLabel>
#include <QPushButton>
#include <memory>

class TADOConnection;
class Tdm;
class TuOdometroForm;
class QVBoxLayout;

// A label that acts on a click, with the hand cursor; Tab reaches it and Enter or Space press it,
// and a screen reader knows it as a link.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(const QString& texto = {}, QWidget* parent = nullptr);
public slots:
    void click() { emit clicked(); }
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The footer buttons: light face, hot-tracked border, recessed caption; the focus shows as a dark
// dotted frame.
class TBotaoRodape : public QPushButton {
    Q_OBJECT
public:
    explicit TBotaoRodape(const QString& texto, QWidget* parent = nullptr);
    // 139 pixels wide, wider when a translated caption needs it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TBaseForm : public TuMainForm, protected TJanelaAtualizacao {
    Q_OBJECT
public:
    // The window works on `modulo`'s catalogue; without one it shows the frame alone.
    explicit TBaseForm(Tdm* modulo, QWidget* parent = nullptr);
    ~TBaseForm() override;

    Tdm* Modulo() const { return m_modulo; }

    QWidget* TopPanel = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* CatalogoLabel = nullptr;
    TLinkLabel* FecharLabel = nullptr;
    QWidget* RzBackground1 = nullptr;
    QWidget* BaseBottomPanel = nullptr;
    TLinkLabel* RzURLLabel1 = nullptr;
    TBotaoRodape* LancamentoButton = nullptr;
    QLabel* AtualizacaoLabel = nullptr;
    TBotaoRodape* AtualizarButton = nullptr;
    TLinkLabel* Image3 = nullptr;

    // The client area between header and footer, with a vertical layout of its own.
    QWidget* Conteudo() const { return RzBackground1; }
    QVBoxLayout* LayoutConteudo() const { return m_conteudo; }

    // Web addresses: settings "SITE" and "CREDITOS" of section "QAV" beside the program.
    QString SiteFabricante() const { return m_site; }
    QString SiteCreditos() const { return m_creditos; }
    QString PaginaLancamentos() const;

    // "Última atualização: " and the newest date of table `atualizacao` (only the prefix when the
    // catalogue has none).
    static QString TextoAtualizacao(TADOConnection* conexao);
    void AtualizaData(TADOConnection* conexao);

    static QColor CorFundo() { return uAparencia::Fundo(); }
    static QColor CorEscura() { return uAparencia::Escura(); }

    // The update of this window, with its proxy fields; null without a data module.
    // After an update that replaced the catalogue: offers the comparison with the previous
    // edition, once.
    void OfereceNovidades();
    TAtualizacao* Atualizacao() const { return m_atualizacao; }
    // The progress window of the running update; null while none runs.
    TuOdometroForm* Odometro() const { return m_odometro.get(); }
    // The proxy dialog over the update's proxy fields; true when confirmed.
    bool PedeProxy() override;

    // The frame's pictures named, for a screen reader and in their tooltips, in the interface
    // language at `lingua`.
    void NomeiaFrame(int lingua);

protected:
    void FormShow() override;
    // Re-texting by control name: the label or button of that name takes the text.
    bool DefineTextoControle(const QString& nome, const QString& texto);
    virtual void FormCreate();
    virtual void AtualizarButtonClick();
    void FecharLabelClick();
    void LancamentoButtonClick();
    void Image3Click();

    void Informacao(const QString& texto) override;
    void AbreProgresso(const QString& atividade) override;
    void Progresso(qint64 recebido, qint64 total) override;
    void FechaProgresso() override;
    void Ocupado(bool sim) override;

private:
    void MontaCabecalho(QVBoxLayout* janela);
    void MontaRodape(QVBoxLayout* janela);
    Tdm* const m_modulo;
    QVBoxLayout* m_conteudo = nullptr;
    QString m_site;
    QString m_creditos;
    TAtualizacao* m_atualizacao = nullptr;
    std::unique_ptr<TuOdometroForm> m_odometro;
};
