#include "EditorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "QuietSetters.h"
#include "common/Dispatcher.h"
#include "page_scan/KindParts.h"

namespace ffill::test {

void EditorFixture::SetUp()
{
    window_ = nullptr;
    ui_.reset();
    ui_ = std::make_unique<UiDriver>();
    window_ = &ui_->create();
    window_->MS->SetupHeader();
    window_->NextRecordRow = 2;
    if (window_->CmbParams->count() == 0)
        window_->CmbParams->addItems({QStringLiteral("p0"), QStringLiteral("p1")});
    setSite(0);
    // As a list click leaves it for an element without a numbered series.
    window_->ChMul->setEnabled(false);
}

QListWidget* EditorFixture::listOf(ElementKind kind)
{
    return kindParts(w(), kind).list;
}

QStringList& EditorFixture::entriesOf(ElementKind kind)
{
    return *kindParts(w(), kind).entries;
}

QString& EditorFixture::joinedOf(ElementKind kind)
{
    return *kindParts(w(), kind).joined;
}

void EditorFixture::setEntries(ElementKind kind, const QStringList& entries, const QStringList& items)
{
    fillKindList(w(), kind, entries, items);
}

void EditorFixture::select(ElementKind kind, int index)
{
    selectKindItem(w(), kind, index);
}

void EditorFixture::confirm(ElementKind kind, int index)
{
    select(kind, index);
    Dispatcher::press(w().CmdConfirm);
}

void EditorFixture::setSite(int site, int param)
{
    setSiteQuietly(w(), site, param);
}

void EditorFixture::windowClick(QWidget* target)
{
    ui_->showActive();
    QWidget* top = target->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      target->mapTo(top, target->rect().center()));
}

QStringList cells(QStringList given)
{
    while (given.size() < 10)
        given << QString();
    return given;
}

} // namespace ffill::test
