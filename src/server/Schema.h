#pragma once

namespace QFN::Server {

/// The keys of the devices that may speak for each player, by the digest of each, and the key that first came with each
/// device's id, with the proofs that failed. They are kept in a file of their own beside the database, so that the
/// devices of an account still prove it to a server that lost its database. Runs whenever it is opened.
inline constexpr const char* KeysSchema[] = {
    ("CREATE TABLE IF NOT EXISTS keys.player_keys (uid TEXT, digest TEXT, device TEXT NOT NULL, since INTEGER NOT "
     "NULL, "
     "PRIMARY KEY (uid, digest))"),
    "CREATE TABLE IF NOT EXISTS keys.device_keys (device TEXT PRIMARY KEY, digest TEXT NOT NULL)",
    // The proofs of a save that failed to bind a key to each player whom the server knew before it asked for keys.
    "CREATE TABLE IF NOT EXISTS keys.refused_proofs (uid TEXT PRIMARY KEY, count INTEGER NOT NULL)",
};

/// Runs whenever the database is opened, so a new table is simply added here.
inline constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS players (
    uid TEXT PRIMARY KEY,
    first_seen INTEGER NOT NULL,
    profile TEXT NOT NULL DEFAULT '{}',
    vip_coins INTEGER NOT NULL DEFAULT 0,
    must_restart INTEGER NOT NULL DEFAULT 0
);

-- The device, id and time are those of the command that brought the save.
CREATE TABLE IF NOT EXISTS saves (
    uid TEXT PRIMARY KEY,
    stars INTEGER NOT NULL,
    vip_spent INTEGER NOT NULL,
    device TEXT NOT NULL,
    command_id INTEGER NOT NULL,
    command_time INTEGER NOT NULL,
    is_forced INTEGER NOT NULL DEFAULT 0,
    data BLOB NOT NULL
);

-- The latest time that the server told, below which its clock never goes.
CREATE TABLE IF NOT EXISTS server_clock (id INTEGER PRIMARY KEY CHECK (id = 0), latest INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sign_ins (provider TEXT, account TEXT, uid TEXT NOT NULL, PRIMARY KEY (provider, account));
CREATE TABLE IF NOT EXISTS gifts (uid TEXT, item TEXT, amount INTEGER NOT NULL, PRIMARY KEY (uid, item));
CREATE TABLE IF NOT EXISTS vip_claims (uid TEXT, kind TEXT, subject TEXT, PRIMARY KEY (uid, kind, subject));
-- The orders of merchandise that the merchandise service took, each paid in VIP coins on the ledger.
CREATE TABLE IF NOT EXISTS merch_orders (id INTEGER PRIMARY KEY, uid TEXT NOT NULL, product TEXT NOT NULL, price INTEGER NOT NULL, time REAL NOT NULL);
CREATE TABLE IF NOT EXISTS level_scores (level TEXT, uid TEXT, score INTEGER NOT NULL, PRIMARY KEY (level, uid));
-- The gifts that an operator issued for a gift link, each paid once to every player who opens the link.
CREATE TABLE IF NOT EXISTS gift_links (id TEXT PRIMARY KEY, reward TEXT NOT NULL, time INTEGER NOT NULL);
-- Keys of shared links, each granted once to whoever used it first.
CREATE TABLE IF NOT EXISTS used_links (key TEXT PRIMARY KEY, uid TEXT NOT NULL, time INTEGER NOT NULL);
-- What the store's sheet charged, each order once, before the server credits it as a purchase.
CREATE TABLE IF NOT EXISTS charges (
    order_id TEXT PRIMARY KEY, uid TEXT NOT NULL, product TEXT NOT NULL, price_cents INTEGER NOT NULL,
    time INTEGER NOT NULL
);
-- Orders charged for real money and credited; an order is consumed once the game has credited it.
CREATE TABLE IF NOT EXISTS purchases (
    order_id TEXT PRIMARY KEY,
    uid TEXT NOT NULL,
    product TEXT NOT NULL,
    price_cents INTEGER NOT NULL,
    time INTEGER NOT NULL,
    consumed INTEGER NOT NULL DEFAULT 0
);
-- The ledger: what the server gave each player (the record, an encoded grant) under an id that grows with every entry
-- and goes on growing past a database that was lost. A grant is handed to each saved game of the player that lacks it,
-- and is `held` once a stored save holds it. The entries of kind 'vip' count VIP coins and are handed to no game.
CREATE TABLE IF NOT EXISTS grants (
    id INTEGER PRIMARY KEY, uid TEXT NOT NULL, kind TEXT NOT NULL, detail TEXT NOT NULL, record BLOB NOT NULL,
    held INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS grants_by_player ON grants (uid, kind, detail);
-- For each player, the highest id that the server issued to them or that their game holds, and the highest that their
-- count of VIP coins takes in.
CREATE TABLE IF NOT EXISTS ledger_marks (uid TEXT PRIMARY KEY, mark INTEGER NOT NULL, vip_mark INTEGER NOT NULL);
-- A random number that names this database's count of VIP coins, which a database made after it was lost does not
-- share; and for each player the latest game's count that it took back from another database, with its mark there.
CREATE TABLE IF NOT EXISTS ledger_book (id INTEGER PRIMARY KEY CHECK (id = 0), book INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS vip_takebacks (uid TEXT PRIMARY KEY, book INTEGER NOT NULL, mark INTEGER NOT NULL);
-- The highest id that the ledger had issued, by what it keeps beside the database, when this one caught up with it; and
-- the books of the older copies that were put back in its place, whose counts the games' saves hold more of.
CREATE TABLE IF NOT EXISTS ledger_issued (id INTEGER PRIMARY KEY CHECK (id = 0), highest INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS ledger_restores (book INTEGER PRIMARY KEY);
-- The grants that the games' saves handed back, signed, to this database, which lacked them.
CREATE TABLE IF NOT EXISTS ledger_taken_back (id INTEGER PRIMARY KEY);
-- The players who entered the draw of an event.
CREATE TABLE IF NOT EXISTS lottery_entries (uid TEXT, event TEXT, time INTEGER NOT NULL, PRIMARY KEY (uid, event));
-- The race that each player has joined, at one stage, with the score that the device last sent.
CREATE TABLE IF NOT EXISTS race_entries (
    uid TEXT, event TEXT, stage TEXT, score INTEGER NOT NULL, joined_at INTEGER NOT NULL, PRIMARY KEY (uid, event)
);
-- The best score that each player submitted to a competition's season, in the league he played it in; the weekly
-- tournament's also hold what its players report with their requests for the boards.
CREATE TABLE IF NOT EXISTS competition_scores (
    event TEXT, season TEXT, league TEXT, uid TEXT, score INTEGER NOT NULL, PRIMARY KEY (event, season, league, uid)
);
-- The stand-in identity service of the sign-in providers: its accounts, each device's sign-in with the digest of
-- the token it was last given (never the token itself), and the requests that its users sent one another.
CREATE TABLE IF NOT EXISTS identities (
    provider TEXT, account TEXT, user_id TEXT NOT NULL UNIQUE, name TEXT NOT NULL, email TEXT NOT NULL,
    PRIMARY KEY (provider, account)
);
CREATE TABLE IF NOT EXISTS identity_sessions (
    provider TEXT, device TEXT, user_id TEXT NOT NULL, token_digest TEXT NOT NULL, PRIMARY KEY (provider, device)
);
-- What proves an account: a salted slow digest of its password (never the password itself), its wrong guesses in a row
-- with the time until which it takes no other, and the one code at a time that a device signed in to it showed, by
-- its digest, until it is used or expires.
CREATE TABLE IF NOT EXISTS identity_passwords (
    provider TEXT, account TEXT, digest TEXT NOT NULL, PRIMARY KEY (provider, account)
);
CREATE TABLE IF NOT EXISTS identity_guesses (
    provider TEXT, account TEXT, wrong INTEGER NOT NULL, locked_until INTEGER NOT NULL, PRIMARY KEY (provider, account)
);
CREATE TABLE IF NOT EXISTS identity_codes (
    provider TEXT, user_id TEXT, code_digest TEXT NOT NULL, expires_at INTEGER NOT NULL, PRIMARY KEY (provider, user_id)
);
CREATE TABLE IF NOT EXISTS identity_requests (
    id TEXT PRIMARY KEY, provider TEXT NOT NULL, from_user TEXT NOT NULL, to_user TEXT NOT NULL, data TEXT NOT NULL
);
-- What a Sign in with Apple gave once, for the devices that it will not give again; its token is not kept.
CREATE TABLE IF NOT EXISTS apple_data (apple_id TEXT PRIMARY KEY, given_name TEXT, family_name TEXT, email TEXT);
-- Who asked whom for friendship, until the other takes or turns the request down; a friendship has a row each way.
CREATE TABLE IF NOT EXISTS friend_requests (from_uid TEXT, to_uid TEXT, time INTEGER NOT NULL, PRIMARY KEY (from_uid, to_uid));
CREATE TABLE IF NOT EXISTS friends (uid TEXT, friend_uid TEXT, since INTEGER NOT NULL, PRIMARY KEY (uid, friend_uid));
-- The trophies that a player saved for the boards of the form channel, with the place their game saw.
CREATE TABLE IF NOT EXISTS trophy_scores (uid TEXT PRIMARY KEY, trophies INTEGER NOT NULL, rank INTEGER NOT NULL, time INTEGER NOT NULL);
-- The mailboxes of the players' events to one another, each read until it expires or is removed.
CREATE TABLE IF NOT EXISTS mail (
    id INTEGER PRIMARY KEY, to_uid TEXT NOT NULL, mailbox TEXT NOT NULL, event_type TEXT NOT NULL,
    from_uid TEXT NOT NULL, record TEXT NOT NULL, created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL
);
-- The packs that players give through a shared link of a buddy gift card, each for an order that its sender paid
-- for, at the link's time in hundredths of a Unix second; taken once, by the sender's friend who claimed it first.
CREATE TABLE IF NOT EXISTS buddy_gifts (
    sender TEXT, sent_time INTEGER, pack TEXT NOT NULL, order_id TEXT NOT NULL UNIQUE, claimer TEXT,
    PRIMARY KEY (sender, sent_time)
);
-- The shared gift links whose gift a player has put into their own mailbox, each once.
CREATE TABLE IF NOT EXISTS kept_links (key TEXT PRIMARY KEY, uid TEXT NOT NULL, time INTEGER NOT NULL);
-- Teams. A player is in one team at most, and each team has one chat channel of the same id.
CREATE TABLE IF NOT EXISTS teams (
    uid TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    description TEXT NOT NULL,
    icon TEXT NOT NULL,
    type INTEGER NOT NULL,
    min_level INTEGER NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS team_members (
    uid TEXT PRIMARY KEY, team TEXT NOT NULL, is_admin INTEGER NOT NULL, is_owner INTEGER NOT NULL,
    joined_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS team_helps (uid TEXT, help_id TEXT, error INTEGER NOT NULL, PRIMARY KEY (uid, help_id));
CREATE TABLE IF NOT EXISTS team_kicks (team TEXT, uid TEXT, PRIMARY KEY (team, uid));
-- The team chat: who may use it, and what was said there.
CREATE TABLE IF NOT EXISTS chat_tokens (uid TEXT PRIMARY KEY, token TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS chat_users (uid TEXT PRIMARY KEY, custom TEXT NOT NULL DEFAULT '{}', last_seen INTEGER);
CREATE TABLE IF NOT EXISTS chat_channels (id TEXT PRIMARY KEY, type TEXT NOT NULL, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS chat_members (channel TEXT, uid TEXT, created_at INTEGER NOT NULL, PRIMARY KEY (channel, uid));
CREATE TABLE IF NOT EXISTS chat_messages (
    id INTEGER PRIMARY KEY, channel TEXT NOT NULL, uid TEXT NOT NULL, text TEXT NOT NULL, custom TEXT NOT NULL,
    attachments TEXT NOT NULL, deleted INTEGER NOT NULL DEFAULT 0, flagged INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS chat_reactions (
    message INTEGER, uid TEXT, type TEXT, created_at INTEGER NOT NULL, PRIMARY KEY (message, uid, type)
);
CREATE TABLE IF NOT EXISTS chat_reads (channel TEXT, uid TEXT, last_message INTEGER NOT NULL, PRIMARY KEY (channel, uid));
-- What each channel's watchers have still to hear; `uid` is who did it.
CREATE TABLE IF NOT EXISTS chat_events (
    id INTEGER PRIMARY KEY, channel TEXT NOT NULL, type TEXT NOT NULL, message INTEGER, uid TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
-- A file is fetched by its id and key, which only its channel's members were told.
CREATE TABLE IF NOT EXISTS chat_files (
    id INTEGER PRIMARY KEY, channel TEXT NOT NULL, name TEXT NOT NULL, key TEXT NOT NULL, data BLOB NOT NULL
);
-- The files uploaded since files are kept apart from the database, in its folder's "chat-files", with who sent them.
CREATE TABLE IF NOT EXISTS chat_file_uploads (
    file INTEGER PRIMARY KEY, channel TEXT NOT NULL, uid TEXT NOT NULL, bytes INTEGER NOT NULL, time INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS chat_file_uploads_by_uid ON chat_file_uploads (uid, time);
CREATE INDEX IF NOT EXISTS chat_file_uploads_by_channel ON chat_file_uploads (channel, time);
CREATE TABLE IF NOT EXISTS chat_challenges (uuid TEXT PRIMARY KEY, uid TEXT NOT NULL, time INTEGER NOT NULL);
-- Each player's likes of the points of interest's items.
CREATE TABLE IF NOT EXISTS poi_likes (content TEXT, uid TEXT, PRIMARY KEY (content, uid));
-- The day of each player's first trivia, while the server chooses his questions, and whether it has handed that over.
CREATE TABLE IF NOT EXISTS trivia_schedules (
    uid TEXT PRIMARY KEY, first_day INTEGER NOT NULL, handed_over INTEGER NOT NULL DEFAULT 0
);
-- Each time the mascot of `thief` robbed `victim`, with the coins that it took.
CREATE TABLE IF NOT EXISTS steals (
    id INTEGER PRIMARY KEY, thief TEXT NOT NULL, victim TEXT NOT NULL, time INTEGER NOT NULL, amount INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS steals_by_victim ON steals (victim, time);
CREATE TABLE IF NOT EXISTS client_issues (id INTEGER PRIMARY KEY, uid TEXT, time INTEGER, message TEXT);
-- Where each player's pushes go, and the reminders that the latest plan of the game asks for, due at Unix seconds.
CREATE TABLE IF NOT EXISTS push_tokens (uid TEXT PRIMARY KEY, token TEXT NOT NULL, fcm_token TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS push_plans (
    uid TEXT, id TEXT, due INTEGER NOT NULL, config_based INTEGER NOT NULL, title TEXT, message TEXT, icon TEXT,
    action TEXT, action_params TEXT, PRIMARY KEY (uid, id)
);
-- The dynamic links' short forms: the key of each short link, and the long link that it stands for, for any device.
CREATE TABLE IF NOT EXISTS short_links (key TEXT PRIMARY KEY, link TEXT NOT NULL, time INTEGER NOT NULL);
-- What players wrote to the support from the game.
CREATE TABLE IF NOT EXISTS feedback (
    id INTEGER PRIMARY KEY, uid TEXT, time INTEGER NOT NULL, email TEXT, feedback TEXT NOT NULL, udid TEXT, os TEXT,
    device_model TEXT
);
)";

}  // namespace QFN::Server
