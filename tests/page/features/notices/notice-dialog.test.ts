// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { createNoticeDialog, noticeClosingMs } from '../../../../web/features/notices/notice-dialog';
import type { Notice } from '../../../../web/ui/notice';

function setup() {
  document.body.innerHTML = '<button id="before">x</button><dialog id="notice"></dialog>';
  const dialog = document.getElementById('notice') as HTMLDialogElement;
  return { dialog, notices: createNoticeDialog(dialog) };
}

const escape = (dialog: HTMLDialogElement) => {
  const cancel = new Event('cancel', { cancelable: true });
  dialog.dispatchEvent(cancel);
  return cancel.defaultPrevented;
};

function notice(extra: Partial<Notice> = {}): Notice {
  return { kind: 'warn', icon: 'alert', title: 'Title', text: 'Text', actions: [], ...extra };
}

beforeEach(() => vi.useFakeTimers());

describe('NoticeDialog', () => {
  it('opens modal with the main action first and focused', () => {
    const { dialog, notices } = setup();
    notices.show(notice({ actions: [{ label: 'Later', run: vi.fn() }, { label: 'Buy', main: true, run: vi.fn() }], hint: 'Hint' }));
    expect(dialog.open).toBe(true);
    expect(notices.isOpen).toBe(true);
    const buttons = [...dialog.querySelectorAll('button')];
    expect(buttons.map((b) => b.textContent)).toEqual(['Buy', 'Later']);
    expect(buttons[0]!.classList.contains('primary')).toBe(true);
    expect(document.activeElement).toBe(buttons[0]);
    expect(dialog.querySelector('.notice-card')?.classList.contains('warn')).toBe(true);
    expect(dialog.querySelector('.notice-hint')?.textContent).toBe('Hint');
  });

  it('draws the coin picture for dollar', () => {
    const { dialog, notices } = setup();
    notices.show(notice({ icon: 'dollar' }));
    expect(dialog.querySelector('.notice-icon.art img.coin')).not.toBeNull();
  });

  it('Escape with two actions and no dismiss keeps it open', () => {
    const { dialog, notices } = setup();
    const a = vi.fn();
    const b = vi.fn();
    notices.show(notice({ actions: [{ label: 'A', run: a }, { label: 'B', run: b }] }));
    expect(escape(dialog)).toBe(true);
    vi.advanceTimersByTime(1000);
    expect(dialog.open).toBe(true);
    expect(notices.isOpen).toBe(true);
    expect(a).not.toHaveBeenCalled();
    expect(b).not.toHaveBeenCalled();
  });

  it('Escape with one action runs it and closes', () => {
    const { dialog, notices } = setup();
    const only = vi.fn();
    notices.show(notice({ actions: [{ label: 'OK', run: only }] }));
    escape(dialog);
    expect(only).toHaveBeenCalledOnce();
    expect(notices.isOpen).toBe(false);
    expect(dialog.classList.contains('closing')).toBe(true);
    vi.advanceTimersByTime(noticeClosingMs);
    expect(dialog.open).toBe(false);
    expect(dialog.classList.contains('closing')).toBe(false);
  });

  it('Escape prefers the dismiss over the actions', () => {
    const { dialog, notices } = setup();
    const dismiss = vi.fn();
    const action = vi.fn();
    notices.show(notice({ actions: [{ label: 'OK', run: action }], dismiss }));
    escape(dialog);
    expect(dismiss).toHaveBeenCalledOnce();
    expect(action).not.toHaveBeenCalled();
  });

  it('an action button closes the notice and runs the action at once', () => {
    const { dialog, notices } = setup();
    const run = vi.fn();
    notices.show(notice({ actions: [{ label: 'Go', run }] }));
    (dialog.querySelector('button') as HTMLButtonElement).click();
    expect(run).toHaveBeenCalledOnce();
    expect(dialog.open).toBe(true);
    vi.advanceTimersByTime(noticeClosingMs);
    expect(dialog.open).toBe(false);
  });

  it('a second notice replaces the open one at once, without a queue', () => {
    const { dialog, notices } = setup();
    notices.show(notice({ title: 'First' }));
    notices.show(notice({ title: 'Second' }));
    expect(dialog.querySelectorAll('.notice-card')).toHaveLength(1);
    expect(dialog.querySelector('.notice-title')?.textContent).toBe('Second');
  });

  it('a notice shown while one is closing finishes the close at once and stays open', () => {
    const { dialog, notices } = setup();
    notices.show(notice({ actions: [{ label: 'Go', run: () => notices.show(notice({ title: 'Next' })) }] }));
    (dialog.querySelector('button') as HTMLButtonElement).click();
    vi.advanceTimersByTime(noticeClosingMs * 2);
    expect(dialog.open).toBe(true);
    expect(dialog.classList.contains('closing')).toBe(false);
    expect(dialog.querySelector('.notice-title')?.textContent).toBe('Next');
  });

  it('gives the focus back to what had it', () => {
    const { dialog, notices } = setup();
    const before = document.getElementById('before') as HTMLButtonElement;
    before.focus();
    notices.show(notice({ actions: [{ label: 'OK', run: () => {} }] }));
    escape(dialog);
    vi.advanceTimersByTime(noticeClosingMs);
    expect(document.activeElement).toBe(before);
  });
});
