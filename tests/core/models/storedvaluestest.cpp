/*
 * Checks three stored objects that keep a typed value as optional JSON bytes: a filter's criteria,
 * a template's payload and a profile's achievements. A typed setter encodes the value into bytes,
 * and the typed getter decodes those bytes again. Bytes that can't be decoded read as the empty
 * value but stay stored unchanged. A value that can't be encoded clears the bytes, including any
 * that were there before.
 */
#include "core/models/forestprofile.h"
#include "core/models/savedfilter.h"
#include "core/models/tasktemplate.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"

#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
// The stored document further down spells this same id in lower case, which shows that reading
// ignores the case of the letters.
const QUuid listID = QUuid::fromString(u"6F9619FF-8B86-D011-B42D-00CF4FC964FF"_s);
const QUuid tagID = QUuid::fromString(u"0A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9"_s);

// Sets each field to something other than its default, so a field lost on the way to JSON or back
// changes the result. The priorities are out of numeric order, and tagID appears among both the
// lists and the tags.
FilterCriteria busyCriteria()
{
    FilterCriteria criteria;
    criteria.text = u"rent"_s;
    criteria.listIDs = { listID, tagID };
    criteria.tagIDs = { tagID };
    criteria.priorities = { 3, 0 };
    criteria.dateScope = u"thisWeek"_s;
    criteria.includeCompleted = true;
    criteria.sharing = u"assignedToMe"_s;
    return criteria;
}

// Fills the optional fields too and picks values that careless conversion would damage: tag names
// that differ only in case, a negative due day and a reminder offset with a fraction.
TemplatePayload fullPayload()
{
    TemplatePayload payload;
    payload.title = u"Weekly review"_s;
    payload.notes = u"Inbox to zero"_s;
    payload.priority = 2;
    payload.tagNames = { u"work"_s, u"Work"_s };
    payload.subtaskTitles = { u"Clear inbox"_s, u"Plan week"_s };
    payload.durationMinutes = 45;
    payload.dueInDays = -2;
    payload.hasDueTime = true;
    // Minutes after midnight: 17 * 60 + 30 is 1050, or 17:30.
    payload.dueTimeMinutes = 17 * 60 + 30;
    payload.reminderOffsets = { 0, 900.5 };
    return payload;
}
} // namespace

// Pins the defaults that a reader falls back to, since unreadable criteria give this same value.
TEST(FilterCriteriaTest, NewFilterReadsTheEmptyCriteria)
{
    const SavedFilter filter(u"Soon"_s);
    const FilterCriteria criteria = filter.criteria();
    EXPECT_EQ(criteria, FilterCriteria());
    EXPECT_EQ(criteria.dateScope, u"any"_s);
    EXPECT_EQ(criteria.sharing, u"all"_s);
    EXPECT_FALSE(criteria.includeCompleted);
}

TEST(FilterCriteriaTest, WrittenCriteriaReadBackEqualWithUpperCaseIds)
{
    // Texts outside the expected words are kept as they are, case included, and aren't replaced by
    // the defaults "any" and "all".
    FilterCriteria unknownTexts;
    unknownTexts.dateScope = u"someday"_s;
    unknownTexts.sharing = u"Shared"_s;
    for (const FilterCriteria &criteria : { busyCriteria(), unknownTexts, FilterCriteria() }) {
        SCOPED_TRACE(criteria.toJson().toStdString());
        SavedFilter filter;
        filter.setCriteria(criteria);
        ASSERT_TRUE(filter.criteriaData().has_value());
        EXPECT_EQ(filter.criteria(), criteria);
    }
    const QByteArray json = busyCriteria().toJson();
    // Both checks can hold together only if UuidText::format() gives upper-case letters and the
    // writer uses that form.
    EXPECT_TRUE(json.contains(UuidText::format(listID).toUtf8()));
    EXPECT_FALSE(json.contains(UuidText::format(listID).toLower().toUtf8()));
}

TEST(FilterCriteriaTest, StoredDocumentsReadStrictlyOrAsTheEmptyCriteria)
{
    // Has all seven keys, each of them required. The failing cases are made by replacing a piece
    // of this text, so a change here must keep those pieces matching; a replacement that finds
    // nothing leaves a valid document.
    const QByteArray valid = R"({"text":"rent","listIDs":["6f9619ff-8b86-d011-b42d-00cf4fc964ff"],"tagIDs":[],)"
                             R"("priorities":[3],"dateScope":"today","includeCompleted":false,"sharing":"shared"})";
    FilterCriteria expected;
    expected.text = u"rent"_s;
    expected.listIDs = { listID };
    expected.priorities = { 3 };
    expected.dateScope = u"today"_s;
    expected.sharing = u"shared"_s;

    struct Case {
        const char *what;
        QByteArray json;
        bool reads;
    };
    // Each edit works on its own copy, because QByteArray::replace() changes the array it is
    // called on.
    const Case cases[] = {
        { "all seven keys, lower-case ids", valid, true },
        { "an extra key", QByteArray(valid).replace("{", R"({"colour":"red",)"), true },
        { "no sharing key", QByteArray(valid).replace(R"(,"sharing":"shared")", ""), false },
        { "no text key", QByteArray(valid).replace(R"("text":"rent",)", ""), false },
        { "null text", QByteArray(valid).replace(R"("rent")", "null"), false },
        { "an id that is no UUID", QByteArray(valid).replace("6f9619ff-8b86-d011-b42d-00cf4fc964ff", "list-1"), false },
        { "a fractional priority", QByteArray(valid).replace("[3]", "[2.5]"), false },
        { "a text flag", QByteArray(valid).replace("false", R"("false")"), false },
        { "priorities as a number", QByteArray(valid).replace("[3]", "3"), false },
        { "no JSON", "rent", false },
        { "an array", "[]", false },
        { "no bytes", "", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SavedFilter filter;
        filter.setCriteriaData(c.json);
        // Reading is all or nothing: a priority of 2.5 also discards the good text "rent" and the
        // list id.
        EXPECT_EQ(filter.criteria(), c.reads ? expected : FilterCriteria());
        EXPECT_EQ(filter.criteriaData(), std::optional(c.json)); // reading leaves the bytes alone
    }
}

TEST(TemplatePayloadTest, WrittenPayloadsReadBackEqualAndLeaveAbsentKeysOut)
{
    TemplatePayload bare;
    bare.title = u"Call"_s;
    for (const TemplatePayload &payload : { fullPayload(), bare, TemplatePayload() }) {
        TaskTemplate tmpl(u"Review"_s);
        tmpl.setPayload(payload);
        ASSERT_TRUE(tmpl.payloadData().has_value());
        SCOPED_TRACE(tmpl.payloadData()->toStdString());
        EXPECT_EQ(tmpl.payload(), payload);
    }
    // Here toJson() returns an optional, because a payload can hold numbers that JSON can't
    // express. This one has just a title, so there is a value to take.
    const QByteArray json = *bare.toJson();
    // Unset optional fields are left out entirely and not written as null, while the other seven
    // keys appear even when they hold defaults.
    for (const char *key : { "durationMinutes", "dueInDays", "dueTimeMinutes" })
        EXPECT_FALSE(json.contains(key)) << key;
    for (const char *key :
         { "title", "notes", "priority", "tagNames", "subtaskTitles", "hasDueTime", "reminderOffsets" })
        EXPECT_TRUE(json.contains(key)) << key;
    EXPECT_EQ(TaskTemplate().payload(), TemplatePayload());
}

TEST(TemplatePayloadTest, StoredDocumentsReadStrictlyOrAsTheEmptyPayload)
{
    // Left without its closing brace so that a case can append more keys before adding "}". Used
    // as it stands, it serves as the document that was cut short.
    const QByteArray required = R"({"title":"Call","notes":"","priority":1,"tagNames":["home"],"subtaskTitles":[],)"
                                R"("hasDueTime":false,"reminderOffsets":[600])";
    TemplatePayload base;
    base.title = u"Call"_s;
    base.priority = 1;
    base.tagNames = { u"home"_s };
    base.reminderOffsets = { 600 };
    TemplatePayload withDuration = base;
    withDuration.durationMinutes = 30;
    TemplatePayload dueBefore = base;
    dueBefore.dueInDays = -1;
    // Zero means midnight and differs from an unset time, so a reader must not treat 0 as missing.
    dueBefore.dueTimeMinutes = 0;

    struct Case {
        const char *what;
        QByteArray json;
        std::optional<TemplatePayload> expected; // nullopt: the empty payload
    };
    // An optional key may be missing or null, but a wrong type spoils the whole payload: "30" as
    // text or a due day of 1.5 gives the empty one, not the rest with a gap.
    const Case cases[] = {
        { "only the required keys", required + "}", base },
        { "a duration", required + R"(,"durationMinutes":30})", withDuration },
        { "a null duration", required + R"(,"durationMinutes":null})", base },
        { "a past due day at midnight", required + R"(,"dueInDays":-1,"dueTimeMinutes":0})", dueBefore },
        { "an unknown key", required + R"(,"emoji":"x"})", base },
        { "a duration as text", required + R"(,"durationMinutes":"30"})", std::nullopt },
        { "a fractional due day", required + R"(,"dueInDays":1.5})", std::nullopt },
        { "no reminderOffsets", QByteArray(required).replace(R"(,"reminderOffsets":[600])", "") + "}", std::nullopt },
        { "no hasDueTime", QByteArray(required).replace(R"("hasDueTime":false,)", "") + "}", std::nullopt },
        { "a fractional priority", QByteArray(required).replace(R"("priority":1)", R"("priority":1.5)") + "}",
          std::nullopt },
        { "a tag name that is a number", QByteArray(required).replace(R"(["home"])", "[1]") + "}", std::nullopt },
        { "cut short", required, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TaskTemplate tmpl;
        tmpl.setPayloadData(c.json);
        EXPECT_EQ(tmpl.payload(), c.expected.value_or(TemplatePayload()));
    }
}

// JSON has no form for infinity or NaN, so a single such offset makes the whole payload impossible
// to write.
TEST(TemplatePayloadTest, NonFiniteReminderOffsetLeavesNoBytes)
{
    for (double offset : { std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN() }) {
        SCOPED_TRACE(offset);
        TaskTemplate tmpl;
        // A good payload goes in first, so that finding no bytes afterwards proves the old ones
        // were removed and not left to pass for the new value.
        tmpl.setPayload(fullPayload());
        ASSERT_TRUE(tmpl.payloadData().has_value());
        TemplatePayload broken = fullPayload();
        broken.reminderOffsets.append(offset);
        tmpl.setPayload(broken);
        EXPECT_EQ(tmpl.payloadData(), std::nullopt);
        EXPECT_EQ(tmpl.payload(), TemplatePayload());
    }
}

TEST(AchievementsTest, MapIsStoredAsAnObjectOfSecondsSince2001)
{
    ForestProfile profile;
    EXPECT_TRUE(profile.unlockedAchievements().isEmpty());

    profile.setUnlockedAchievements({});
    // An empty map is stored as an empty object, which keeps it distinct from having no data at
    // all.
    EXPECT_EQ(profile.achievementsData(), std::optional(QByteArray("{}")));
    EXPECT_TRUE(profile.unlockedAchievements().isEmpty());

    // One and a half seconds after the start of 2001 in UTC, hence the 1.5 expected in the JSON
    // below.
    const QDateTime first(QDate(2001, 1, 1), QTime(0, 0, 1, 500), QTimeZone::utc());
    // Becomes 802927367.891 seconds after 2001 (1781234567.891 minus 978307200), and reading must
    // give back the exact millisecond.
    const QDateTime second = QDateTime::fromMSecsSinceEpoch(1781234567891LL, QTimeZone::utc());
    const QMap<QString, QDateTime> achievements { { u"firstFocus"_s, first }, { u"marathon"_s, second } };
    profile.setUnlockedAchievements(achievements);
    EXPECT_EQ(profile.unlockedAchievements(), achievements);
    EXPECT_TRUE(profile.achievementsData()->contains(R"("firstFocus":1.5)"));

    // A moment that isn't one can't be written; the data goes rather than lies.
    profile.setUnlockedAchievements({ { u"broken"_s, QDateTime() } });
    EXPECT_EQ(profile.achievementsData(), std::nullopt);
}

TEST(AchievementsTest, UnreadableDataReadsAsNoAchievements)
{
    // Dates have to be numbers, so ISO text is refused. One bad entry rejects the whole map: the
    // null for "marathon" also hides the valid "firstFocus".
    const QByteArray documents[] = {
        R"({"firstFocus":"2026-03-10T12:00:00Z"})",
        R"({"firstFocus":800000000,"marathon":null})",
        R"(["firstFocus"])",
        "not json",
        "",
    };
    for (const QByteArray &json : documents) {
        SCOPED_TRACE(json.toStdString());
        ForestProfile profile;
        profile.setAchievementsData(json);
        EXPECT_TRUE(profile.unlockedAchievements().isEmpty());
        // The unreadable bytes survive the read, so looking at a profile doesn't destroy what was
        // stored.
        EXPECT_EQ(profile.achievementsData(), std::optional(json));
    }
}
