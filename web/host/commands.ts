// Every command the page may invoke on the host: its named arguments and its answer.
// A key marked optional may be left out or sent as null, which the host reads alike.
import type {
  Connected,
  ConnectionState,
  RestAnswer,
  SelftestShop,
  StoreHandle,
  ToolResult,
  UpdatePrefs,
  UpdateStatus,
} from './values';

/** A command that takes no arguments. */
type NoArgs = Record<string, never>;

export interface HostCommands {
  open_url: { args: { url: string }; answer: null };
  open_main: { args: NoArgs; answer: null };
  selftest_wanted: { args: NoArgs; answer: boolean };
  selftest_full: { args: NoArgs; answer: boolean };
  selftest_shop: { args: NoArgs; answer: SelftestShop };
  selftest_note: { args: { text: string }; answer: null };
  update_status: { args: NoArgs; answer: UpdateStatus };
  update_prefs: { args: NoArgs; answer: UpdatePrefs };
  /** The host takes each choice as optional too, a missing one read as true. */
  set_update_prefs: { args: { prefs: Partial<UpdatePrefs> }; answer: UpdatePrefs };
  check_update: { args: NoArgs; answer: UpdateStatus };
  download_update: { args: NoArgs; answer: UpdateStatus };
  /** Never answers on success: the application restarts into the update. */
  restart_app: { args: NoArgs; answer: never };
  pellax_status: { args: NoArgs; answer: ConnectionState };
  pellax_connect: { args: NoArgs; answer: Connected };
  pellax_connect_reopen: { args: NoArgs; answer: null };
  pellax_connect_cancel: { args: NoArgs; answer: null };
  pellax_add_store: { args: { store?: StoreHandle | null }; answer: ToolResult };
  pellax_add_cancel: { args: NoArgs; answer: null };
  pellax_open_link: { args: { url: string }; answer: null };
  /** `args` must be an object or null; the host sets its `store` member from `store`. */
  pellax_call: {
    args: { store?: StoreHandle | null; tool: string; args?: Record<string, unknown> | null };
    answer: ToolResult;
  };
  pellax_spend: {
    args: { store: StoreHandle; item: string; label: string; amount: number; key: string };
    answer: RestAnswer;
  };
  pellax_spends: { args: { store: StoreHandle; since?: string | null }; answer: RestAnswer };
  pellax_profile: { args: { store: StoreHandle; visitor: string }; answer: RestAnswer };
  pellax_recheck: { args: NoArgs; answer: null };
  pellax_disconnect: { args: NoArgs; answer: null };
}

export type CommandName = keyof HostCommands;
export type CommandArgs<K extends CommandName> = HostCommands[K]['args'];
export type CommandAnswer<K extends CommandName> = HostCommands[K]['answer'];

// Written out once more as a value so that tests can hold the names against the
// host's own table; `satisfies` keeps it equal to the interface above.
const listed = {
  open_url: true,
  open_main: true,
  selftest_wanted: true,
  selftest_full: true,
  selftest_shop: true,
  selftest_note: true,
  update_status: true,
  update_prefs: true,
  set_update_prefs: true,
  check_update: true,
  download_update: true,
  restart_app: true,
  pellax_status: true,
  pellax_connect: true,
  pellax_connect_reopen: true,
  pellax_connect_cancel: true,
  pellax_add_store: true,
  pellax_add_cancel: true,
  pellax_open_link: true,
  pellax_call: true,
  pellax_spend: true,
  pellax_spends: true,
  pellax_profile: true,
  pellax_recheck: true,
  pellax_disconnect: true,
} as const satisfies Record<CommandName, true>;

export const commandNames = Object.keys(listed) as readonly CommandName[];
