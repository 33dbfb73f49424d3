// The notice popup on the dialog `notice`, for any feature that must ask the merchant.
import type { Feature } from '../../app/page-context';
import { createNoticeDialog, type NoticeDialog } from './notice-dialog';

declare module '../../app/page-services' {
  interface PageServices {
    notices: NoticeDialog;
  }
}

export const notices: Feature = {
  name: 'notices',
  element: 'notice',
  start({ element, services, life }) {
    if (!(element instanceof HTMLDialogElement)) return;
    life.onStop(services.provide('notices', createNoticeDialog(element, life.signal)));
  },
};
