/*
 * Stores three kinds of tracking posts, events, durations and sessions, each in its own table, and
 * reads them back as records. A post goes from the form into a record, is checked, and is inserted
 * together with the time it arrived; the answer uses the tracking envelope. The readers return
 * rows in id order and leave the arrival time out, since the records have no field for it.
 * AddTrackingEndpoints creates the tables, so it has to run on a new database before a reader
 * does.
 */
#include "backend/tracking.hpp"

#include <string>

#include "backend/form.hpp"
#include "backend/reply.hpp"

namespace backend {
namespace {

// Sharing kTrackingPrefix with ErrorFor means the router's own 404 and 405 replies under these
// paths use the tracking envelope too.
std::string TrackingPath(std::string_view name) { return std::string(kTrackingPrefix) + std::string(name); }

Response SaveEvent(Database& database, const SecondsClock& clock, const Request& request) {
  FormReader form(request.fields);
  // Braced initializers run in the order written, so the fields are read from the form in this
  // order. The record may hold unusable values until form.ok() has been checked, and nothing is
  // stored before that.
  EventRecord record{.uid = form.Text("uid"),
                     .aid = form.Integer("aid"),
                     .eid = form.Integer("eid"),
                     .qrcode = form.Text("qrcode")};
  if (!form.ok()) return TrackingError(400, form.error());
  // received_at comes from the server's clock, not from the post. There is no uniqueness rule on
  // the table, so the same event posted twice gives two rows.
  database.Execute("INSERT INTO events (uid, aid, eid, qrcode, received_at) VALUES (?, ?, ?, ?, ?)",
                   {record.uid, record.aid, record.eid, record.qrcode, clock()});
  return TrackingSaved();
}

Response SaveDuration(Database& database, const SecondsClock& clock, const Request& request) {
  FormReader form(request.fields);
  // st and et are kept as the text that was sent, and dur is stored as given: it is neither
  // computed from them nor compared with them.
  DurationRecord record{.uid = form.Text("uid"),
                        .aid = form.Integer("aid"),
                        .eid = form.Integer("eid"),
                        .tid = form.Integer("tid"),
                        .st = form.Text("st"),
                        .et = form.Text("et"),
                        .dur = form.Integer("dur")};
  if (!form.ok()) return TrackingError(400, form.error());
  database.Execute(
      "INSERT INTO durations (uid, aid, eid, tid, st, et, dur, received_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {record.uid, record.aid, record.eid, record.tid, record.st, record.et, record.dur, clock()});
  return TrackingSaved();
}

Response SaveSession(Database& database, const SecondsClock& clock, const Request& request) {
  FormReader form(request.fields);
  // Only uid and c_st are required. The other three may be absent, and the l_ columns of the table
  // allow NULL for that reason.
  SessionRecord record{.uid = form.Text("uid"),
                       .cSt = form.Text("c_st"),
                       .lSt = form.OptionalText("l_st"),
                       .lEt = form.OptionalText("l_et"),
                       .lDu = form.OptionalText("l_du")};
  if (!form.ok()) return TrackingError(400, form.error());
  // ValueOf turns each optional text into a value that can be bound; the plain fields need no such
  // step.
  database.Execute("INSERT INTO sessions (uid, c_st, l_st, l_et, l_du, received_at) VALUES (?, ?, ?, ?, ?, ?)",
                   {record.uid, record.cSt, ValueOf(record.lSt), ValueOf(record.lEt), ValueOf(record.lDu), clock()});
  return TrackingSaved();
}

// Each statement does nothing when its table or index already exists, so this can run at every
// start. The tables must come before the indexes that name them.
void CreateTables(Database& database) {
  database.Execute(
      "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, uid TEXT NOT NULL, "
      "aid INTEGER NOT NULL, eid INTEGER NOT NULL, qrcode TEXT NOT NULL, received_at INTEGER NOT NULL)");
  database.Execute(
      "CREATE TABLE IF NOT EXISTS durations (id INTEGER PRIMARY KEY, uid TEXT NOT NULL, "
      "aid INTEGER NOT NULL, eid INTEGER NOT NULL, tid INTEGER NOT NULL, st TEXT NOT NULL, "
      "et TEXT NOT NULL, dur INTEGER NOT NULL, received_at INTEGER NOT NULL)");
  database.Execute(
      "CREATE TABLE IF NOT EXISTS sessions (id INTEGER PRIMARY KEY, uid TEXT NOT NULL, "
      "c_st TEXT NOT NULL, l_st TEXT, l_et TEXT, l_du TEXT, received_at INTEGER NOT NULL)");
  // The parents' reports read one user's records of one kind; these cover those reads whole.
  database.Execute("CREATE INDEX IF NOT EXISTS events_by_user ON events (uid, eid, aid, received_at)");
  // The order of the columns matters: SQLite can seek on uid, then eid, then aid, and takes dur
  // from the index without visiting the table. A query that leaves out uid cannot seek this way.
  database.Execute("CREATE INDEX IF NOT EXISTS durations_by_user ON durations (uid, eid, aid, dur)");
}

}  // namespace

// The handlers hold references to the database and the clock, so both must outlive the router.
void AddTrackingEndpoints(Router& router, Database& database, const SecondsClock& clock) {
  CreateTables(database);
  router.Add(TrackingPath("capture_events"), Methods::Post,
             [&database, &clock](const Request& request) { return SaveEvent(database, clock, request); });
  router.Add(TrackingPath("duration_events"), Methods::Post,
             [&database, &clock](const Request& request) { return SaveDuration(database, clock, request); });
  router.Add(TrackingPath("user_session_log"), Methods::Post,
             [&database, &clock](const Request& request) { return SaveSession(database, clock, request); });
}

std::vector<EventRecord> ReadEvents(const Database& database) {
  std::vector<EventRecord> records;
  // Row cells are taken by position, so the SELECT list and the indexes below must change
  // together. Ordering by id gives the order of insertion as long as ids keep growing.
  for (const Row& row : database.Query("SELECT uid, aid, eid, qrcode FROM events ORDER BY id")) {
    records.push_back({.uid = TextOf(row[0]),
                       .aid = IntegerOf(row[1]),
                       .eid = IntegerOf(row[2]),
                       .qrcode = TextOf(row[3])});
  }
  return records;
}

// Reads the whole table into memory, as the other two readers do; an empty table gives an empty
// vector.
std::vector<DurationRecord> ReadDurations(const Database& database) {
  std::vector<DurationRecord> records;
  for (const Row& row :
       database.Query("SELECT uid, aid, eid, tid, st, et, dur FROM durations ORDER BY id")) {
    records.push_back({.uid = TextOf(row[0]),
                       .aid = IntegerOf(row[1]),
                       .eid = IntegerOf(row[2]),
                       .tid = IntegerOf(row[3]),
                       .st = TextOf(row[4]),
                       .et = TextOf(row[5]),
                       .dur = IntegerOf(row[6])});
  }
  return records;
}

// The last three columns go through OptionalTextOf because they may be NULL, which keeps an absent
// value apart from an empty one.
std::vector<SessionRecord> ReadSessions(const Database& database) {
  std::vector<SessionRecord> records;
  for (const Row& row :
       database.Query("SELECT uid, c_st, l_st, l_et, l_du FROM sessions ORDER BY id")) {
    records.push_back({.uid = TextOf(row[0]),
                       .cSt = TextOf(row[1]),
                       .lSt = OptionalTextOf(row[2]),
                       .lEt = OptionalTextOf(row[3]),
                       .lDu = OptionalTextOf(row[4])});
  }
  return records;
}

}  // namespace backend
