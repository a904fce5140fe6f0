/*
 * Paints a gauge, either as a percentage or as a moving block, and hosts it in a small window that
 * stays on top during long work. Inicia resets text, range, progress and cancel callback together
 * before it shows the window, after which the running task moves the gauge through SetProgress or
 * SetIndeterminado. Setters only store values and ask for a repaint; the painting derives
 * everything from those values.
 */
#include "uOdometro.h"
#include "uForm.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TGauge::TGauge(QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this)) {
    setMinimumHeight(22);
    m_timer->setInterval(60);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Forty steps of 60 ms make one sweep of the block last about 2.4 seconds.
        m_passo = (m_passo + 1) % 40;
        update();
    });
}

void TGauge::SetIndeterminado(bool on, const QString& texto) {
    m_indeterminado = on;
    m_texto = texto;
    // A running timer is left alone, so changing the text in mid-sweep does not disturb the
    // movement.
    if (on && !m_timer->isActive())
        m_timer->start();
    else if (!on)
        m_timer->stop();
    update();
}

void TGauge::SetMaxValue(int max) {
    // Never below 1, because PercentDone divides by it.
    m_max = std::max(max, 1);
    update();
}

void TGauge::SetProgress(int progress) {
    // Clamped to the maximum in force now, so a new maximum has to be set before the progress, as
    // Inicia does.
    m_progress = std::clamp(progress, 0, m_max);
    update();
}

int TGauge::PercentDone() const {
    // The product is taken in 64 bits, since a progress of 30,000,000 times 100 would not fit an
    // int. The division truncates: 2 of 3 gives 66.
    return int(qint64(m_progress) * 100 / m_max);
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect face = rect().adjusted(0, 0, -1, -1);
    p.fillRect(face, Qt::white);
    QRect barra(face.left(), face.top(), face.width() * PercentDone() / 100, face.height());
    if (m_indeterminado) {
        const int largura = face.width() / 4;
        // The block enters from beyond the left edge and leaves at the right. With a face 400 wide
        // the block is 100: step 0 starts at -100, step 20 at 150 and step 39 at 387, and the
        // intersection cuts off what lies outside.
        barra = QRect(face.left() + (face.width() + largura) * m_passo / 40 - largura, face.top(), largura,
                      face.height())
                    .intersected(face);
    }
    p.fillRect(barra, QColor(0, 0, 128));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    const QString texto = m_indeterminado ? m_texto : QString::number(PercentDone()) + u'%';
    // The text reads in white over the bar and in navy beside it.
    p.setPen(QColor(0, 0, 128));
    p.drawText(face, Qt::AlignCenter, texto);
    // The same text is drawn again in white, but the clip lets it through only over the bar.
    p.setClipRect(barra);
    p.setPen(Qt::white);
    p.drawText(face, Qt::AlignCenter, texto);
    p.setClipping(false);
    p.setPen(Qt::gray);
    p.drawRect(face);
}

TuOdometroForm::TuOdometroForm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , Atividade(new QLabel(u"Atividade Sem Nome..."_s, this))
    , Gauge(new TGauge(this))
    , CancelarButton(new QPushButton(u"&Cancelar"_s, this)) {
    setObjectName(u"TuOdometroForm"_s);
    setWindowTitle(u"Processando..."_s);
    Atividade->setObjectName(u"Atividade"_s);
    Gauge->setObjectName(u"Gauge"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(Atividade);
    auto* linha = new QHBoxLayout;
    linha->addWidget(Gauge, 1);
    linha->addWidget(CancelarButton);
    layout->addLayout(linha);
    CancelarButton->setObjectName(u"CancelarButton"_s);
    // Keeps Enter from pressing the button and cancelling the work by accident.
    CancelarButton->setAutoDefault(false);
    CancelarButton->setVisible(false);
    connect(CancelarButton, &QPushButton::clicked, this, &TuOdometroForm::reject);
    setFixedSize(510, 66);
    CentraNaTela(this);
}

void TuOdometroForm::Inicia(const QString& atividade, int maximo, std::function<void()> aoCancelar) {
    Atividade->setText(atividade);
    Gauge->SetMaxValue(maximo);
    Gauge->SetProgress(0);
    Gauge->SetIndeterminado(false);
    AoCancelar = std::move(aoCancelar);
    // Tests the member, because the parameter has just been moved from.
    CancelarButton->setVisible(bool(AoCancelar));
    show();
}

// The base reject() is not called, so the window stays visible even after the callback has run;
// hiding it is left to the code that runs the work.
void TuOdometroForm::reject() {
    // Without a way to stop the work, the window stays until the work closes it.
    if (AoCancelar)
        AoCancelar();
}
