#include "EditorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>

#include "common/Dispatcher.h"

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
    switch (kind) {
    case ElementKind::Text: return w().List1;
    case ElementKind::Radio: return w().List2;
    case ElementKind::Check: return w().List3;
    case ElementKind::Select: return w().List4;
    case ElementKind::Submit: return w().List5;
    case ElementKind::File: return w().List6;
    }
    return nullptr;
}

QStringList& EditorFixture::entriesOf(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Text: return w().TextEntries;
    case ElementKind::Radio: return w().RadioEntries;
    case ElementKind::Check: return w().CheckEntries;
    case ElementKind::Select: return w().SelectEntries;
    case ElementKind::Submit: return w().SubmitEntries;
    case ElementKind::File: return w().FileEntries;
    }
    return w().TextEntries;
}

QString& EditorFixture::joinedOf(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Text: return w().TextEntriesJoined;
    case ElementKind::Radio: return w().RadioEntriesJoined;
    case ElementKind::Check: return w().CheckEntriesJoined;
    case ElementKind::Select: return w().SelectEntriesJoined;
    case ElementKind::Submit: return w().SubmitEntriesJoined;
    case ElementKind::File: return w().FileEntriesJoined;
    }
    return w().TextEntriesJoined;
}

void EditorFixture::setEntries(ElementKind kind, const QStringList& entries, const QStringList& items)
{
    QListWidget* list = listOf(kind);
    const QSignalBlocker blocker(list);
    list->clear();
    for (int i = 0; i < entries.size(); ++i)
        list->addItem(i < items.size() ? items[i] : entrySecondPiece(entries[i]));
    joinedOf(kind) = joinEntries(entries);
    entriesOf(kind) = splitEntries(joinedOf(kind));
}

void EditorFixture::select(ElementKind kind, int index)
{
    QListWidget* list = listOf(kind);
    const QSignalBlocker blocker(list);
    list->setCurrentRow(index);
    if (index < 0)
        list->clearSelection();
    w().ActiveList = qint16(static_cast<int>(kind));
}

void EditorFixture::confirm(ElementKind kind, int index)
{
    select(kind, index);
    Dispatcher::press(w().CmdConfirm);
}

void EditorFixture::setSite(int site, int param)
{
    const QSignalBlocker siteBlocker(w().CmbCustm);
    const QSignalBlocker paramBlocker(w().CmbParams);
    w().CmbCustm->setCurrentIndex(site);
    w().CmbParams->setCurrentIndex(param);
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
