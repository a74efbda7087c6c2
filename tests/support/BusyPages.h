#pragma once
// The server side of the busy form (fixtures/busy_form.html, also served at /busy_self,
// busy_framed.html, busy_worker.js): a page that
// talks to its server all the time. The records of a run over it, the script that fills it and
// what reached the server, for the tests of both browsers.
#include <QList>
#include <QString>
#include <QStringList>

#include "support/LoopbackServer.h"
#include "support/WorkbookMaker.h"

namespace ffill::test {

// How late the server answers: the long poll, the form's check, the slow post.
constexpr int kBusyLongPollMs = 3000;
constexpr int kBusyCheckMs = 1500;
constexpr int kBusySlowAnswerMs = 2000;
// The record whose phone /busy_registered knows (the "registered" page refuses it).
constexpr int kBusyRegisteredRecord = 10;

// The answers of the busy form's addresses.
void serveBusyPages(LoopbackServer& server);

// A title row and `count` records (name, phone, province, city); the record numbered
// `withoutPhone` (1-based) has no phone.
QList<CellInput> busyRecords(int count, int withoutPhone = 0);
// What a post of those records carries, "name|phone|province|city" (the options' values).
QStringList busyPosts(int count, int withoutPhone = 0);

// The script of the busy form: province, city, name, phone and the submit button.
QStringList busyScript();

// The GBK form (fixtures/busy_gbk.html): `count` records of Chinese values only (name,
// address), the script that fills it, and what a post of each carries, "name|address" (with
// "|receipt.txt" when the post carries the page's file).
QList<CellInput> gbkRecords(int count);
QStringList gbkScript();
QStringList gbkPosts(int count, bool withFile);
// What reached `path` from the GBK form, url-encoded or multipart, as gbkPosts writes it.
QStringList gbkPostsTo(const LoopbackServer& server, const QString& path);

// What reached `path` (all of it, or only what the server kept), as busyPosts writes it, from
// form fields, a JSON body or JSON in the form field "data"; requests without a name or phone
// are left out.
QStringList postsTo(const LoopbackServer& server, const QString& path, bool keptOnly = false);

} // namespace ffill::test
