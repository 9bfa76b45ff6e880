#pragma once

#include "core/answer_shape.h"

#include <QString>

// Every read of the backend that the program shows, acts on or stores, declared once: its endpoint,
// the shape of a whole answer, and what staff see when it fails (an empty text: the reader keeps
// what it showed, writes the failure to the main log, and tries again where it says so). Readers
// ask through BackendRequest(label, read).read(), or judge an answer they fetched themselves with
// judge().
struct BackendRead
{
    QString path;
    AnswerShape shape;
    QString failure;

    ReadAnswer judge(const QString& answer, HttpOutcome outcome, int status) const;
};

// How the answers of the read declared for the path are walked: whether its fields are written
// "<name>value</name>", and its grammar (core/reading/answer_reading.h). A path no read was declared for yet (its
// request has not been made) is walked as a text of unknown shape.
struct AnswerWalkOf
{
    bool tags = false;
    WalkGrammar grammar{};
};
AnswerWalkOf WalkAt(const QString& path);

namespace reads {

// The shop's data the board runs on, read at login and asked again until it loads.
const BackendRead& ShopList();        // the administrative shop list (member number, telephone)
const BackendRead& ShopSwitches();    // the POS and feature switches
const BackendRead& Coupons();
const BackendRead& Settings();        // the reservation settings, at login and in the settings window
const BackendRead& Notices();         // the message switches of the settings window
const BackendRead& Staff();
const BackendRead& Tables();
const BackendRead& Credit();          // the remaining message credit
const BackendRead& Reservations();    // the reservation list, of every day or of one

// The customer side.
const BackendRead& MemberSearch();    // the member list of a search by name or phone
const BackendRead& MemberByPhone();   // the member's name by phone
const BackendRead& MemberDetail();
const BackendRead& MemberCars();
const BackendRead& MemberHistory();   // the member's reservations
const BackendRead& Booking();         // one reservation, for the entry window

// Messaging, templates, table requests.
const BackendRead& CannedPhrases();
const BackendRead& MessageHistory();
const BackendRead& KakaoTemplate();
const BackendRead& OrderAddress();    // the shop's order address, from the shop login's answer
const BackendRead& RequestSwitch();   // whether the shop shows table requests
const BackendRead& TableRequests();

} // namespace reads
