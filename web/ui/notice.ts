// What the notice popup shows: a modal question or message with its buttons. Shared by
// everything that asks the merchant something.

export interface NoticeAction {
  label: string;
  main?: boolean;
  run: () => void;
}

export interface Notice {
  kind: 'stop' | 'warn' | 'info';
  /** An icon key, or "dollar" for the coin picture. */
  icon: string;
  title: string;
  text: string;
  actions: NoticeAction[];
  /** What Escape does; absent means Escape does not close. */
  dismiss?: () => void;
  hint?: string;
}
